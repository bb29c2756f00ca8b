/*
 * Times launches of the real program as a child process, from start until it writes a first-frame
 * marker to its standard error. All launches share one throwaway home directory, whose settings
 * mark onboarding as already shown. measureStartup repeats the launch and reduces the runs to a
 * median, a minimum and a maximum. benchStartup times a new map first. Then, for each size, it
 * writes a balanced map and a chain map to one scratch file, times opening each, and compares that
 * with reading the same file in-process.
 */
#include "Suites.h"

#include "model/MindMapDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A private home for the launched program, with "onboardingShown" stored so the measured
// start is the everyday one.
QProcessEnvironment startupEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QDir(home.path()).mkpath(QStringLiteral("config/Corvanta"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // The runtime directory gets owner-only permissions, which is what an XDG runtime directory is
    // expected to have.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The path lies under the directory that XDG_CONFIG_HOME points to below. If the write fails,
    // nothing is reported, and the launches would measure the first-run start instead.
    QFile settings(home.filePath(QStringLiteral("config/Corvanta/Corvanta.conf")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[General]\nonboardingShown=true\n");
    // The benchmark's own platform (offscreen, or xcb on an X server), so the window system's
    // cost is in the figure when there is one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    return env;
}

// Milliseconds from starting the program until it reports its first painted frame, or -1.
double timeToFirstFrame(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess corvanta;
    corvanta.setProcessEnvironment(env);
    // The first-frame marker is looked for on standard error.
    corvanta.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), arguments);
    QByteArray log;
    double ms = -1;
    // Output is gathered into log because the marker may arrive split across reads. If no output
    // comes for 60 s, or the process ends without the marker, ms stays -1.
    while (corvanta.waitForReadyRead(60000)) {
        log += corvanta.readAll();
        if (log.contains("Corvanta: first frame painted")) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    // Waits for the child to end before the next launch so that launches do not overlap.
    corvanta.waitForFinished(60000);
    return ms;
}

Timing measureStartup(int runs, const QStringList &arguments, const QProcessEnvironment &env)
{
    QList<double> samples;
    for (int i = 0; i < runs; ++i)
        samples.append(timeToFirstFrame(arguments, env));
    // Failed launches (-1) sort first and show up as the minimum. The median is the element at
    // size/2, so with 5 runs it is the third fastest. runs must be at least 1.
    std::sort(samples.begin(), samples.end());
    return { samples.at(samples.size() / 2), samples.first(), samples.last() };
}

} // namespace

void benchStartup(Report &report, int runs, const QList<int> &sizes, const QString &scratchDir)
{
    // The directory is removed when this function returns, after every launch has used it.
    QTemporaryDir home;
    const QProcessEnvironment env = startupEnvironment(home);
    const QStringList firstFrame { QStringLiteral("--first-frame") };
    const QString platform = QGuiApplication::platformName();

    Figure empty { QStringLiteral("start to first frame"), QStringLiteral("new map"), 1 };
    empty.timing = measureStartup(runs, firstFrame, env);
    empty.note = QStringLiteral("the real program, %1; goal: under 300 ms").arg(platform);
    report.add(empty);

    for (const int topics : sizes) {
        for (const MapGenerator::Shape shape : { MapGenerator::Shape::balanced, MapGenerator::Shape::chain }) {
            const MindMap map = MapGenerator::generate(shape, topics);
            const QString path = QDir(scratchDir).filePath(QStringLiteral("startup.mindmap"));
            // A failed write ends the whole benchmark silently, skipping every remaining size and
            // shape.
            if (!MindMapDocument::writeFile(map, path))
                return;
            Figure opened { QStringLiteral("start to first frame"), MapGenerator::shapeName(shape), topics };
            opened.timing = measureStartup(runs, firstFrame + QStringList { path }, env);
            opened.baselineName = QStringLiteral("reading the document in-process");
            opened.baseline = measure(runs, [&] { (void)MindMapDocument::readFile(path); });
            // The one-second goal is added only to maps of 100,000 topics or more.
            opened.note = topics >= 100000 ? QStringLiteral("%1; goal: under 1 s").arg(platform) : platform;
            report.add(opened);
        }
    }
}
