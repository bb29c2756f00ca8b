// Exports a small map as a PNG or PDF file with the process's address space limited to what it
// already uses plus a given headroom (in MiB), for the test of exports short of memory: what the
// system refuses then (threads, strip buffers, images) must end the export, never hang it.
// Prints "exported" and exits 0 when the file was written; prints the error and exits 1 when not.

#include "draw/NodeLayout.h"
#include "draw/SymbolPainter.h"
#include "interchange/ExportCanvasView.h"
#include "interchange/PictureExportJob.h"

#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s png|pdf <file> <headroom in MiB> [spread]\n", argv[0]);
        return 2;
    }
    const ExportFormat format = qstrcmp(argv[1], "pdf") == 0 ? ExportFormat::pdf : ExportFormat::png;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const qint64 headroom = QByteArray(argv[3]).toLongLong() << 20;
    SymbolPainter::setThemeIconsEnabled(false);
    const double spread = argc > 4 ? QByteArray(argv[4]).toDouble() : 1;
    const MindMap map = tenTopics(spread);
    const PictureExportJob job(format, map);
    // Made, the job has Qt's pool start its threads; the limit comes later in a user's session
    // than their start, so it comes here once they have started and gone idle.
    while (QThreadPool::globalInstance()->activeThreadCount() > 0)
        QThread::yieldCurrentThread();
    PictureExportControl control;
    control.threads = 8;
    if (spread <= 1)
        control.stripRows = 64; // several strips, so several threads have work

    // As the application runs an export: on a thread of Qt's pool, which has shown topics before
    // (its fonts are loaded: the font configuration library does not survive running out of
    // memory while it loads them).
    QFuture<int> exported = QtConcurrent::run([&] {
        (void)ExportCanvasView::layoutOf(map.nodes.at(0));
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
        const PictureExportResult result = job.writeFile(path, control);
        // The limit is the export's: telling how it ended must not run short itself.
        setrlimit(RLIMIT_AS, &unlimited);
        if (!result.ok()) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(result.error));
            return 1;
        }
        std::printf("exported\n");
        return 0;
    });
    return exported.result();
}
