// Measures Corvanta's core on generated maps of 1,000, 10,000 and 100,000 topics (or on one given
// file) and prints a table of figures, each beside the bare work it is compared with.

#include "Measurement.h"
#include "Report.h"
#include "SingleOperation.h"
#include "Suites.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTextStream>

// Parses the options and takes one of three paths: one named operation on a file (--op), the
// start-up figures alone (--startup), or the full run over generated maps. Each path prints a
// single Report, as a table or as JSON with --json.
int main(int argc, char **argv)
{
    // A platform already set in the environment is kept; only when none is set does it fall back
    // to offscreen, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvanta benchmark"));
    parser.addHelpOption();
    QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print the figures as JSON."));
    QCommandLineOption sizesOption(QStringLiteral("sizes"), QStringLiteral("Comma-separated topic counts."),
        QStringLiteral("list"), QStringLiteral("1000,10000,100000"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per figure (median, min, max)."),
        QStringLiteral("n"), QStringLiteral("5"));
    QCommandLineOption opOption(
        QStringLiteral("op"), QStringLiteral("Run one named operation on --input."), QStringLiteral("name"));
    QCommandLineOption inputOption(
        QStringLiteral("input"), QStringLiteral("Input file for --op."), QStringLiteral("file"));
    QCommandLineOption startupOption(
        QStringLiteral("startup"), QStringLiteral("Only the start-up figures of the real program."));
    QCommandLineOption suitesOption(QStringLiteral("suites"),
        QStringLiteral("Comma-separated groups to measure (document, layouts, exports, imports, editor, panels, "
                       "pictures, canvas, images, jpegs, window, startup, ai, memory); all by default."),
        QStringLiteral("list"));
    parser.addOptions({ jsonOption, sizesOption, runsOption, opOption, inputOption, startupOption, suitesOption });
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // A runs value that is zero, negative or not a number (toInt gives 0) is raised to 1, so every
    // figure has at least one sample.
    const int runs = qMax(1, parser.value(runsOption).toInt());

    // --op comes before every other mode. On failure the program exits with 2 after listing the
    // valid operation names.
    if (parser.isSet(opOption)) {
        QString error;
        Report report;
        if (!runSingleOperation(parser.value(opOption), parser.value(inputOption), runs, report, &error)) {
            err << error << "\n"
                << "operations: " << singleOperationNames().join(QStringLiteral(", ")) << "\n";
            return 2;
        }
        out << (parser.isSet(jsonOption) ? QString::fromUtf8(report.json()) : report.table());
        return 0;
    }

    const QStringList suites = parser.value(suitesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A missing or empty --suites list means every group is wanted. Otherwise names must match
    // exactly, and an unknown name matches nothing.
    const auto wanted = [&](const char *name) { return suites.isEmpty() || suites.contains(QLatin1String(name)); };
    // One temporary directory serves every suite for the files it writes, and it is removed when
    // main returns.
    QTemporaryDir scratch;
    Report report;
    // --startup measures only the 100,000-topic start-up figures and ignores --sizes and --suites.
    if (parser.isSet(startupOption)) {
        benchStartup(report, runs, { 100000 }, scratch.path());
        out << (parser.isSet(jsonOption) ? QString::fromUtf8(report.json()) : report.table());
        return 0;
    }
    QList<int> sizes;
    // Entries that are not positive integers are dropped: "1000,abc,-5,,2000" gives the sizes 1000
    // and 2000.
    for (const QString &s : parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (s.toInt() > 0)
            sizes.append(s.toInt());
    for (const int topics : std::as_const(sizes)) {
        // Each size is measured on three shapes, so the default three sizes give nine generated
        // maps. Each map is generated once and shared by all suites through ctx.
        for (MapGenerator::Shape shape :
            { MapGenerator::Shape::balanced, MapGenerator::Shape::chain, MapGenerator::Shape::fan }) {
            const MindMap map = MapGenerator::generate(shape, topics);
            const SuiteContext ctx { report, map, MapGenerator::shapeName(shape), topics, runs, scratch.path() };
            if (wanted("document"))
                benchDocument(ctx);
            if (wanted("layouts"))
                benchLayouts(ctx);
            if (wanted("exports"))
                benchExports(ctx);
            if (wanted("imports"))
                benchImports(ctx);
            if (wanted("editor"))
                benchEditor(ctx);
            if (wanted("panels"))
                benchPanels(ctx);
            // Raster export runs on balanced maps only. Canvas and window also need at least
            // 10,000 topics, and window actions skip the fan shape.
            if (wanted("pictures") && shape == MapGenerator::Shape::balanced)
                benchRasterExport(ctx);
            if (wanted("canvas") && topics >= 10000 && shape == MapGenerator::Shape::balanced)
                benchCanvas(ctx);
            if (wanted("window") && topics >= 10000 && shape == MapGenerator::Shape::balanced)
                benchWindow(ctx);
            if (wanted("window") && topics >= 10000 && shape != MapGenerator::Shape::fan)
                benchWindowActions(ctx);
        }
        // Progress goes to stderr and is held back in JSON mode.
        if (!parser.isSet(jsonOption))
            err << "measured " << topics << " topics\n";
    }
    // Start-up takes only the sizes of 10,000 or more; when there are none, benchStartup gets an
    // empty list.
    if (wanted("startup")) {
        QList<int> large;
        for (const int topics : std::as_const(sizes))
            if (topics >= 10000)
                large.append(topics);
        benchStartup(report, runs, large, scratch.path());
    }
    // These suites take no generated map, so they run once after the size loop instead of once per
    // shape.
    if (wanted("panels")) {
        benchQuickLook(report, runs);
        benchInspectorNotes(report, runs);
    }
    if (wanted("images")) {
        benchImageCanvas(report, runs);
        benchManySamplesTiff(report, runs);
        benchTiffStrips(report, runs);
        benchJpegTiffSizes(report, runs);
        benchArithmeticJpegTiff(report, runs);
        benchTallLastJpegStrip(report, runs);
        benchPackedTextPicture(report, runs);
        benchPngImageData(report, runs);
        benchPictureSizesNearTheBound(report, runs);
    }
    // Asking for either images or jpegs runs these two.
    if (wanted("images") || wanted("jpegs")) {
        benchManyScanPicture(report, runs);
        benchJpegWork(report, runs);
    }
    if (wanted("ai"))
        benchAI(report, runs);
    // The memory figures always use 100,000 topics, whatever --sizes says.
    if (wanted("memory")) {
        benchModelMemory(report, 100000);
        benchEditorMemory(report, 100000);
    }
    // The figures of every group are printed together, at the end.
    out << (parser.isSet(jsonOption) ? QString::fromUtf8(report.json()) : report.table());
    return 0;
}
