#pragma once

#include "draw/DecodingThreads.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

struct MindMap;

// The pictures embedded in topics (the map's base64 image bytes). An image's size is read from
// its header, never by decoding it, and its picture is decoded (by PictureDecoder, which refuses
// pictures that would cost too much to decode: they draw as no image) only at the size it is
// drawn, so a map of huge images costs little to open and measure. Sizes and pictures are cached,
// shared by the canvas and the exports, and safe to ask for from any thread. They are cached by
// the text as the map holds it: the caches share the map's text (never copying or hashing it) and
// let it go once nothing else holds it, or once another document takes the map's place, so a
// size once read is kept while the map holds its text, whatever the texts' length, and a cached
// picture costs its pixels. A picture its header gave a size but whose decode is refused has no
// size from then on, as one its header refuses (a TIFF's size comes from its directory alone,
// and its strips are weighed when it decodes).
class TopicImages : public QObject
{
    Q_OBJECT

public:
    static TopicImages &shared();

    // The longest picture text measured or decoded: 32 Mi characters, a picture of 24 MiB (the
    // program embeds PNGs of at most 400 points a side; a photo another tool embeds takes a few
    // MB). A longer text draws as no image, told by its length alone: decoding its base64 on the
    // window's thread would take seconds. The map keeps the text as it is.
    static constexpr qsizetype kMostTextLength = qsizetype(32) << 20;
    // The decoded pictures' pixels the caches keep.
    static constexpr qint64 kMostPictureBytes = qint64(256) << 20;

    // The image's size in pixels from its header; empty when the text is longer than
    // kMostTextLength or not strict base64 of a picture in one of the raster formats of
    // PictureFormat, or PictureDecoder refuses it, by its header or once it was decoded (each
    // draws as no image).
    QSize size(const QString &base64);
    // The picture at pixelSize, decoded now when it isn't cached (the exports, which run off the
    // application's thread). Null when it does not decode.
    QImage picture(const QString &base64, QSize pixelSize);
    // The picture at pixelSize when it has been decoded; otherwise a null image, and its decoding
    // starts on a worker thread, announced by pictureReady() (the canvas, which must not wait).
    // *pending tells which of the two it was; a picture no thread could be started for is not
    // pending, and draws as missing.
    QImage pictureIfReady(const QString &base64, QSize pixelSize, bool *pending);
    // Another document took the place of the one shown: lets go of every text the map does not
    // hold, with its size and pictures, whatever else still holds it (the views let go of the
    // old map as they follow the new one), so a closed map's pictures leave memory with it.
    void keepOnlyTextsOf(const MindMap &map);

    // How many sizes were read from pictures' bytes so far (for the benchmark and tests).
    qint64 sizesRead() const;
    // What the caches hold: texts, and pictures decoded from them (for tests).
    struct Held
    {
        qsizetype texts = 0;
        qsizetype pictures = 0;
    };
    Held held() const;
    // The decoded pictures' pixels the caches keep, kMostPictureBytes unless a test makes it
    // smaller, so that a few small pictures fill them.
    void setMostPictureBytes(qint64 bytes);
    // Waits until no decoding runs (for the benchmark and tests).
    void waitForDecoding();
    // Drops what is cached (for the benchmark and tests).
    void clear();
    // The application is going: the decodes now running end at their next read, the waiting ones
    // never start, and no picture decodes any more.
    void stopDecoding();

signals:
    // A picture asked for by pictureIfReady() is now cached (sent from a worker thread).
    void pictureReady();
    // A picture whose header gave it a size was refused when decoded: it has no size any more,
    // so a topic showing it keeps no room for it (sent from the decoding thread).
    void pictureRefused();

private:
    TopicImages();
    ~TopicImages() override;

    struct Caches;
    mutable QMutex m_mutex;
    std::unique_ptr<Caches> m_caches;
    // Two at a time: a huge image may take a large buffer while it decodes.
    DecodingThreads m_decoders { 2 };
};
