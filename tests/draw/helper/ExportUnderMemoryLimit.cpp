// Exports a small map as a PNG or PDF file as the application does, with the process's address
// space limited to what it holds once it has started and shown the map, plus a given headroom (in
// MiB), for the test of exports short of memory. The limit comes before the export does, as a
// user's limit comes before the program starts: Qt's pool threads, the export's own thread and the
// rendering threads all start under it. The export runs through the application's export flow: the
// job made on the window's thread, the picture rendered on a thread of its own.
// Prints "exported" and exits 0 when the file was written; prints the error the window shows and
// exits 1 when not.

#include "app/ExportFlow.h"
#include "app/DocumentState.h"
#include "app/WindowState.h"
#include "draw/SymbolPainter.h"
#include "interchange/ExportCanvasView.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Ten topics around a root, every other edge dashed, as a user's small map is; spread apart by
// `spread`, so its picture is some megapixels and its strips megabytes (at 3).
MindMap tenTopics(double spread)
{
    MindMap map { MindMap::Blank {} };
    map.nodes.append(Node::make(QStringLiteral("Root"), Point(0, 0)));
    for (int i = 1; i < 10; ++i) {
        map.nodes.append(
            Node::make(QStringLiteral("Topic %1").arg(i), Point(300 * spread * (i % 3), 120 * spread * (i / 3 - 1))));
        Edge edge = Edge::make(map.nodes.at(0).id, map.nodes.at(i).id);
        edge.style.dashed = i % 2 == 0;
        map.edges.append(edge);
    }
    return map;
}

// The address space the process holds now, in bytes (0 when it can't be read).
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// What the window has done before any export: drawn the map's topics, so their fonts are loaded
// (the font configuration library does not survive running out of memory while it loads them).
void showMap(const MindMap &map)
{
    QImage window(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&window);
    ExportCanvasView(map, Rect(Point(-100, -100), Size(400, 300))).paint(painter);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s png|pdf <file> <headroom in MiB> [spread]\n", argv[0]);
        return 2;
    }
    const ExportFormat format = qstrcmp(argv[1], "pdf") == 0 ? ExportFormat::pdf : ExportFormat::png;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const qint64 headroom = QByteArray(argv[3]).toLongLong() << 20;
    const double spread = argc > 4 ? QByteArray(argv[4]).toDouble() : 1;
    SymbolPainter::setThemeIconsEnabled(false);
    const MindMap map = tenTopics(spread);

    QTemporaryDir settingsDir;
    SettingsStore settings(settingsDir.filePath(QStringLiteral("settings.ini")));
    WindowState window(settings);
    DocumentState document;
    ExportFlow flow(&document, &window, settings);
    QObject::connect(&flow, &ExportFlow::finished, &app, &QCoreApplication::quit);
    showMap(map);

    const qint64 inUse = addressSpaceInUse();
    if (inUse <= 0) {
        std::fprintf(stderr, "can't read the address space in use\n");
        return 2;
    }
    rlimit unlimited {};
    getrlimit(RLIMIT_AS, &unlimited);
    rlimit limit = unlimited;
    limit.rlim_cur = rlim_t(inUse + headroom);
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    flow.beginExport(format, map, path);
    app.exec();
    // The limit is the export's: telling how it ended must not run short itself.
    setrlimit(RLIMIT_AS, &unlimited);
    if (window.showError()) {
        std::fprintf(stderr, "%s\n", qPrintable(window.errorMessage()));
        return 1;
    }
    std::printf("exported\n");
    return 0;
}
