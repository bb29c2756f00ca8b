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
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

} // namespace

void readLocalFile(const QUrl &url, QObject *context, Done done)
{
    onWorker(
        [url] {
            Loaded out;
            out.image = ImageEmbedding::readLocalFile(url, &out.error);
            return out;
        },
        context, std::move(done));
}

void readData(const QByteArray &bytes, QObject *context, Done done)
{
    onWorker(
        [bytes] {
            Loaded out;
            out.image = ImageEmbedding::readData(bytes, &out.error);
            return out;
        },
        context, std::move(done));
}

} // namespace PictureLoading
