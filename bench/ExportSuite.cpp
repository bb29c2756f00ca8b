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
        // An outline too deep to write (the 100,000-level chain) is refused after measuring.
        { QStringLiteral("export OPML"), [](const MindMap &m) { return exportOPML(m).value_or(QString()); } },
        { QStringLiteral("export Markdown"), [](const MindMap &m) { return exportMarkdown(m).value_or(QString()); } },
        { QStringLiteral("export SVG"), [](const MindMap &m) { return exportSVG(m); } },
    };
    for (const auto &[name, exporter] : exporters) {
        const QByteArray output = exporter(ctx.map).toUtf8();
        Figure f { name, ctx.shape, ctx.topics };
        f.timing = measure(ctx.runs, [&] { (void)exporter(ctx.map); });
        f.baselineName = QStringLiteral("copy of its output");
        f.baseline = measure(ctx.runs, [&] { (void)Baselines::copyBytes(output); });
        if (output.isEmpty())
            f.note = QStringLiteral("refused: nested too deeply for an outline");
        ctx.report.add(f);
    }
}
