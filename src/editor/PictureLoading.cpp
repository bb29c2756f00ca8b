#include "editor/PictureLoading.h"

#include "editor/ImageEmbedding.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

namespace PictureLoading {

namespace {

template <typename Read> void onWorker(Read read, QObject *context, Done done)
{
    // The watcher goes with its context, and with it the answer to a context that is gone.
    auto *watcher = new QFutureWatcher<Loaded>(context);
    QObject::connect(watcher, &QFutureWatcher<Loaded>::finished, context, [watcher, done = std::move(done)] {
        const Loaded loaded = watcher->result();
        watcher->deleteLater();
        done(loaded);
    });
    watcher->setFuture(QtConcurrent::run([read = std::move(read)] {
        Loaded out;
        out.image = read(&out.error);
        return out;
    }));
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
