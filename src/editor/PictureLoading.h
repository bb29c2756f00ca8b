#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class DecodingThreads;
class QObject;

// A picture chosen, replaced or dropped for a topic, read for embedding on a worker thread, so
// the window keeps answering however long the decoder takes. The answer comes back on the thread
// of a context object, and never once that object is gone; when no thread can be started for the
// read, the answer is that the picture could not be read.
namespace PictureLoading {

// What a read gives: the picture (downscaled for embedding), or why there is none.
struct Loaded
{
    std::optional<QImage> image;
    QString error;
};

using Done = std::function<void(const Loaded &loaded)>;

// A local image file, read as ImageEmbedding::readLocalFile reads it.
void readLocalFile(const QUrl &url, QObject *context, Done done);

// Image bytes already in memory (a dropped picture), decoded as ImageEmbedding::readData does.
void readData(const QByteArray &bytes, QObject *context, Done done);

// The threads the pictures are read on (tests hold them busy to hold the reads).
DecodingThreads &threads();

} // namespace PictureLoading
