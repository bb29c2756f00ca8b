#include "draw/TopicImages.h"

#include "draw/PictureDecoder.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

#include <climits>
#include <utility>

namespace {

// Whether the text is one that may be measured and decoded at all: anything longer is turned
// down before it is hashed or decoded.
bool withinBound(const QString &base64)
{
    return base64.size() <= TopicImages::kMostTextLength;
}

// The image bytes of strict base64 (whole groups of four, padded with "="; Qt would take
// unpadded text too), or nothing.
QByteArray decodedBytes(const QString &base64)
{
    if (base64.isEmpty() || base64.size() % 4 != 0)
        return {};
    // toLatin1 maps characters outside Latin-1 to '?', which the strict decoder rejects.
    const auto decoded = QByteArray::fromBase64Encoding(
        base64.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

QSize headerSize(const QString &base64)
{
    return PictureDecoder::size(decodedBytes(base64));
}

QImage decodeScaled(const QString &base64, QSize pixelSize)
{
    if (pixelSize.isEmpty())
        return {};
    return PictureDecoder::decode(decodedBytes(base64), { pixelSize, false }).value_or(QImage());
}

struct PictureKey
{
    QString base64;
    QSize size;

    friend bool operator==(const PictureKey &, const PictureKey &) = default;
};

size_t qHash(const PictureKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.base64, key.size.width(), key.size.height());
}

// Cache costs in KiB: the sizes cost the text they keep alive, the pictures their pixels. A text
// within the bound costs at most a quarter of a cache, so what was decided about it is kept.
int costOf(const QString &base64)
{
    return int(std::min<qsizetype>(base64.size() / 512 + 1, INT_MAX));
}

} // namespace

struct TopicImages::Caches
{
    QCache<QString, QSize> sizes { 256 * 1024 };
    QCache<PictureKey, QImage> pictures { 256 * 1024 };
    QSet<PictureKey> decoding;
};

namespace {

// Runs while the application is being torn down, before its image plugins go: a decode still
// running after that would read through code that is no longer there. The decodes now running
// end at their next read and the waiting ones are dropped, so this waits for none of them.
void finishDecodingBeforeTheApplicationGoes()
{
    TopicImages::shared().stopDecoding();
}

} // namespace

TopicImages &TopicImages::shared()
{
    static TopicImages images;
    return images;
}

TopicImages::TopicImages()
    : m_caches(std::make_unique<Caches>())
{
    // Two at a time: a huge image may take a large buffer while it decodes.
    m_decoders.setMaxThreadCount(2);
    // Whichever thread asks first, the announcements belong to the application's thread.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        moveToThread(app->thread());
        qAddPostRoutine(finishDecodingBeforeTheApplicationGoes);
        connect(app, &QCoreApplication::aboutToQuit, this, &TopicImages::stopDecoding);
    }
}

TopicImages::~TopicImages()
{
    stopDecoding();
}

QSize TopicImages::size(const QString &base64)
{
    if (!withinBound(base64))
        return {};
    {
        QMutexLocker lock(&m_mutex);
        if (const QSize *known = m_caches->sizes.object(base64))
            return *known;
    }
    const QSize size = headerSize(base64);
    QMutexLocker lock(&m_mutex);
    m_caches->sizes.insert(base64, new QSize(size), costOf(base64));
    return size;
}

QImage TopicImages::picture(const QString &base64, QSize pixelSize)
{
    if (!withinBound(base64))
        return {};
    const PictureKey key { base64, pixelSize };
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage *known = m_caches->pictures.object(key))
            return *known;
    }
    const QImage image = decodeScaled(base64, pixelSize);
    QMutexLocker lock(&m_mutex);
    m_caches->pictures.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + costOf(base64));
    return image;
}

QImage TopicImages::pictureIfReady(const QString &base64, QSize pixelSize, bool *pending)
{
    *pending = false;
    if (!withinBound(base64))
        return {};
    const PictureKey key { base64, pixelSize };
    QMutexLocker lock(&m_mutex);
    if (const QImage *known = m_caches->pictures.object(key))
        return *known;
    *pending = true;
    if (m_caches->decoding.contains(key))
        return {};
    m_caches->decoding.insert(key);
    (void)QtConcurrent::run(&m_decoders, [this, key] {
        const QImage image = decodeScaled(key.base64, key.size);
        {
            QMutexLocker lock(&m_mutex);
            m_caches->decoding.remove(key);
            m_caches->pictures.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + costOf(key.base64));
        }
        emit pictureReady();
    });
    return {};
}

void TopicImages::waitForDecoding()
{
    m_decoders.waitForDone();
}

void TopicImages::stopDecoding()
{
    PictureDecoder::stopAll();
    m_decoders.clear();
    m_decoders.waitForDone();
}

void TopicImages::clear()
{
    waitForDecoding();
    QMutexLocker lock(&m_mutex);
    m_caches->sizes.clear();
    m_caches->pictures.clear();
}
