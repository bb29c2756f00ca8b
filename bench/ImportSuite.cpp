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
    // A map too deep for an outline export (the 100,000-level chain) is read from OPML written
    // without indentation; Markdown can't nest it at all, so it has no Markdown figure.
    const std::optional<QString> exportedOpml = exportOPML(ctx.map);
    const QByteArray opml = exportedOpml ? exportedOpml->toUtf8() : MapGenerator::opmlText(ctx.map);
    const std::optional<QString> markdown = exportMarkdown(ctx.map);
    const QByteArray freeMind = MapGenerator::freeMindText(ctx.map);

    Figure o { QStringLiteral("import OPML"), ctx.shape, ctx.topics };
    o.timing = measure(ctx.runs, [&] { (void)importOPML(opml); });
    o.baselineName = QStringLiteral("QXmlStreamReader scan");
    o.baseline = measure(ctx.runs, [&] { (void)Baselines::scanXml(opml); });
    if (!exportedOpml)
        o.note = QStringLiteral("unindented text");
    ctx.report.add(o);

    Figure f { QStringLiteral("import FreeMind"), ctx.shape, ctx.topics };
    f.timing = measure(ctx.runs, [&] { (void)importFreeMind(freeMind); });
    f.baselineName = QStringLiteral("QXmlStreamReader scan");
    f.baseline = measure(ctx.runs, [&] { (void)Baselines::scanXml(freeMind); });
    ctx.report.add(f);

    const QByteArray freeMindRich = MapGenerator::freeMindRichText(ctx.map);
    Figure r { QStringLiteral("import FreeMind rich text"), ctx.shape, ctx.topics };
    r.timing = measure(ctx.runs, [&] { (void)importFreeMind(freeMindRich); });
    r.baselineName = QStringLiteral("QXmlStreamReader scan");
    r.baseline = measure(ctx.runs, [&] { (void)Baselines::scanXml(freeMindRich); });
    r.note = QStringLiteral("notes and a tenth of titles as HTML pages");
    ctx.report.add(r);

    if (!markdown)
        return;
    const QByteArray markdownBytes = markdown->toUtf8();
    Figure m { QStringLiteral("import Markdown"), ctx.shape, ctx.topics };
    m.timing = measure(ctx.runs, [&] { (void)importMarkdown(markdownBytes); });
    m.baselineName = QStringLiteral("split into lines");
    m.baseline = measure(ctx.runs, [&] { (void)Baselines::splitLines(markdownBytes); });
    ctx.report.add(m);
}
