#include "editor/PictureLoading.h"

#include "draw/DecodingThreads.h"
#include "draw/PictureDecoder.h"
#include "draw/PictureRefusal.h"
#include "editor/ImageEmbedding.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>

namespace PictureLoading {

namespace {

void stopReading()
{
    PictureDecoder::stopAll();
    threads().stop();
}

} // namespace

DecodingThreads &threads()
{
    // Two at a time (a huge picture takes a large buffer while it decodes). They stop before the
    // application's image plugins go, which a read still running would read through: the decodes
    // running end at their next read, the waiting ones never start, and quitting waits only for
    // those running.
    static DecodingThreads readers(2);
    static const bool stopsWithTheApplication = [] {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return false;
        qAddPostRoutine(stopReading);
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, stopReading);
        return true;
    }();
    (void)stopsWithTheApplication;
    return readers;
}

namespace {

template <typename Read> void onWorker(Read read, QObject *context, Done done)
{
    auto promise = std::make_shared<QPromise<Loaded>>();
    promise->start();
    // The watcher goes with its context, and with it the answer to a context that is gone.
    auto *watcher = new QFutureWatcher<Loaded>(context);
    QObject::connect(watcher, &QFutureWatcher<Loaded>::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        // A read dropped unstarted as the application quits answers nothing.
        if (watcher->future().resultCount() == 0)
            return;
        done(watcher->result());
    });
    watcher->setFuture(promise->future());
    const bool started = threads().start([promise, read = std::move(read)] {
        Loaded out;
        out.image = read(&out.error);
        promise->addResult(out);
        promise->finish();
    });
    if (!started) {
        promise->addResult(Loaded { std::nullopt, PictureRefusal::noThread() });
        promise->finish();
    }
}

} // namespace

void readLocalFile(const QUrl &url, QObject *context, Done done)
{
    onWorker([url](QString *error) { return ImageEmbedding::readLocalFile(url, error); }, context, std::move(done));
}

void readData(const QByteArray &bytes, QObject *context, Done done)
{
    onWorker([bytes](QString *error) { return ImageEmbedding::readData(bytes, error); }, context, std::move(done));
}

} // namespace PictureLoading
