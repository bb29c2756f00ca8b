// Measures Corvanta's core on generated maps of 1,000, 10,000 and 100,000 topics (or on one given
// file) and prints a table of figures, each beside the bare work it is compared with.

#include "Measurement.h"
#include "Report.h"
#include "SingleOperation.h"
#include "Suites.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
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
    parser.addOptions({ jsonOption, sizesOption, runsOption, opOption, inputOption, startupOption });
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const int runs = qMax(1, parser.value(runsOption).toInt());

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

    QTemporaryDir scratch;
    Report report;
    if (parser.isSet(startupOption)) {
        benchStartup(report, runs, 100000, scratch.path());
        out << (parser.isSet(jsonOption) ? QString::fromUtf8(report.json()) : report.table());
        return 0;
    }
    for (const QString &s : parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int topics = s.toInt();
        if (topics <= 0)
            continue;
        for (MapGenerator::Shape shape :
            { MapGenerator::Shape::balanced, MapGenerator::Shape::chain, MapGenerator::Shape::fan }) {
            const MindMap map = MapGenerator::generate(shape, topics);
            const SuiteContext ctx { report, map, MapGenerator::shapeName(shape), topics, runs, scratch.path() };
            benchDocument(ctx);
            benchLayouts(ctx);
            benchExports(ctx);
            benchImports(ctx);
            benchEditor(ctx);
            benchPanels(ctx);
            // A picture of 100,000 topics is beyond any sensible area; the smaller maps show the trend.
            if (topics <= 10000 && shape == MapGenerator::Shape::balanced)
                benchRasterExport(ctx);
        }
        if (!parser.isSet(jsonOption))
            err << "measured " << topics << " topics\n";
    }
    benchStartup(report, runs, 100000, scratch.path());
    benchAI(report, runs);
    benchModelMemory(report, 100000);
    benchEditorMemory(report, 100000);
    out << (parser.isSet(jsonOption) ? QString::fromUtf8(report.json()) : report.table());
    return 0;
}
