#include "Baselines.h"
#include "Suites.h"

#include "interchange/MarkdownExport.h"
#include "interchange/OpmlExport.h"
#include "interchange/SvgExport.h"

#include <functional>

// The text exports against a plain copy of the text they produce.
void benchExports(const SuiteContext &ctx)
{
    const std::pair<QString, std::function<QString(const MindMap &)>> exporters[] = {
        { QStringLiteral("export OPML"), [](const MindMap &m) { return exportOPML(m); } },
        { QStringLiteral("export Markdown"), [](const MindMap &m) { return exportMarkdown(m); } },
        { QStringLiteral("export SVG"), [](const MindMap &m) { return exportSVG(m); } },
    };
    for (const auto &[name, exporter] : exporters) {
        const QByteArray output = exporter(ctx.map).toUtf8();
        Figure f { name, ctx.shape, ctx.topics };
        f.timing = measure(ctx.runs, [&] { (void)exporter(ctx.map); });
        f.baselineName = QStringLiteral("copy of its output");
        f.baseline = measure(ctx.runs, [&] { (void)Baselines::copyBytes(output); });
        ctx.report.add(f);
    }
}
