#include "Baselines.h"
#include "Suites.h"

#include "interchange/FreeMindParser.h"
#include "interchange/MarkdownExport.h"
#include "interchange/MarkdownImport.h"
#include "interchange/OPMLParser.h"
#include "interchange/OpmlExport.h"

// Importing the same map as OPML, Markdown and FreeMind text, against a bare token scan of the
// XML (or a plain line split of the Markdown).
void benchImports(const SuiteContext &ctx)
{
    const QByteArray opml = exportOPML(ctx.map).toUtf8();
    const QByteArray markdown = exportMarkdown(ctx.map).toUtf8();
    const QByteArray freeMind = MapGenerator::freeMindText(ctx.map);

    Figure o { QStringLiteral("import OPML"), ctx.shape, ctx.topics };
    o.timing = measure(ctx.runs, [&] { (void)importOPML(opml); });
    o.baselineName = QStringLiteral("QXmlStreamReader scan");
    o.baseline = measure(ctx.runs, [&] { (void)Baselines::scanXml(opml); });
    ctx.report.add(o);

    Figure f { QStringLiteral("import FreeMind"), ctx.shape, ctx.topics };
    f.timing = measure(ctx.runs, [&] { (void)importFreeMind(freeMind); });
    f.baselineName = QStringLiteral("QXmlStreamReader scan");
    f.baseline = measure(ctx.runs, [&] { (void)Baselines::scanXml(freeMind); });
    ctx.report.add(f);

    Figure m { QStringLiteral("import Markdown"), ctx.shape, ctx.topics };
    m.timing = measure(ctx.runs, [&] { (void)importMarkdown(markdown); });
    m.baselineName = QStringLiteral("split into lines");
    m.baseline = measure(ctx.runs, [&] { (void)Baselines::splitLines(markdown); });
    ctx.report.add(m);
}
