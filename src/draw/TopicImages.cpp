#include "draw/TopicImages.h"

#include "draw/PictureDecoder.h"

#include "model/MindMap.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QMutexLocker>

#include <optional>

namespace {

// Whether the text is one that may be measured and decoded at all: anything longer is turned
// down before it is decoded.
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

// A picture decoded at a size, of a text told by where its characters lie (the caches keep that
// text while they keep the picture, so no other text can lie there meanwhile).
struct PictureKey
{
    const QChar *text = nullptr;
    QSize size;

    friend bool operator==(const PictureKey &, const PictureKey &) = default;
};

size_t qHash(const PictureKey &key, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(key.text), key.size.width(), key.size.height());
}

// The pictures' cache counts their pixels in KiB.
int kibOf(qint64 bytes)
{
    return int(bytes / 1024);
}

int costOf(const QImage &image)
{
    return kibOf(image.sizeInBytes()) + 1;
}

} // namespace

struct TopicImages::Caches
{
    // A text the caches know, shared with whoever gave it (the map), and its size once read.
    struct Text
    {
        QString base64;
        std::optional<QSize> size;
    };
    // Each text by where its characters lie, so finding it never reads them: a picture text may
    // be 32 Mi characters long.
    QHash<const QChar *, Text> texts;
    QCache<PictureKey, QImage> pictures { kibOf(TopicImages::kMostPictureBytes) };
    QSet<PictureKey> decoding;
    qint64 sizesRead = 0;
    qsizetype lookupsSinceSweep = 0;

    // The entry of this very text (sharing its memory), or null.
    Text *known(const QString &base64)
    {
        const auto it = texts.find(base64.constData());
        if (it == texts.end() || !it->base64.isSharedWith(base64) || it->base64.size() != base64.size())
            return nullptr;
        return &*it;
    }

    // The entry of the text, made when new; null for text that owns no memory of its own (raw
    // data, which the map never holds), which is never cached.
    Text *remember(const QString &base64)
    {
        if (Text *text = known(base64))
            return text;
        Text entry { base64, std::nullopt };
        if (!entry.base64.isSharedWith(base64))
            return nullptr;
        return &*texts.insert(base64.constData(), entry);
    }

    // Whether the text was found to be no picture, by its header or by a refused decode: it
    // is never decoded (again).
    bool refused(const QString &base64)
    {
        const Text *text = known(base64);
        return text && text->size && text->size->isEmpty();
    }

    // Keeps what decoding the text at key's size gave. True when the decode was refused though
    // the text's header gave it a size: it has none from now on.
    bool keep(const QString &base64, const PictureKey &key, const QImage &image)
    {
        Text *text = known(base64);
        if (!text || key.size.isEmpty())
            return false;
        if (!image.isNull()) {
            pictures.insert(key, new QImage(image), costOf(image));
            return false;
        }
        const bool hadSize = text->size && !text->size->isEmpty();
        text->size = QSize();
        return hadSize;
    }

    // Forgets the texts that only the caches still hold (the map let them go), with their
    // pictures, once for as many lookups as there are texts, so the caches never keep a text
    // alive on their own for long.
    void sweepNowAndThen()
    {
        if (++lookupsSinceSweep < texts.size())
            return;
        lookupsSinceSweep = 0;
        QSet<const QChar *> gone;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (it->base64.isDetached())
                gone.insert(it.key());
        }
        forget(gone);
    }

    // Forgets the texts at these places, with their pictures.
    void forget(const QSet<const QChar *> &gone)
    {
        if (gone.isEmpty())
            return;
        for (const QChar *text : gone)
            texts.remove(text);
        const QList<PictureKey> keys = pictures.keys();
        for (const PictureKey &key : keys) {
            if (gone.contains(key.text))
                pictures.remove(key);
        }
        decoding.removeIf([&](const PictureKey &key) { return gone.contains(key.text); });
    }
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
        m_caches->sweepNowAndThen();
        if (const Caches::Text *text = m_caches->known(base64); text && text->size)
            return *text->size;
    }
    const QSize size = headerSize(base64);
    QMutexLocker lock(&m_mutex);
    ++m_caches->sizesRead;
    Caches::Text *text = m_caches->remember(base64);
    if (!text)
        return size;
    // A decode refused meanwhile has the last word.
    if (!text->size)
        text->size = size;
    return *text->size;
}

QImage TopicImages::picture(const QString &base64, QSize pixelSize)
{
    if (!withinBound(base64))
        return {};
    const PictureKey key { base64.constData(), pixelSize };
    {
        QMutexLocker lock(&m_mutex);
        m_caches->sweepNowAndThen();
        if (m_caches->refused(base64))
            return {};
        const QImage *known = m_caches->known(base64) ? m_caches->pictures.object(key) : nullptr;
        if (known)
            return *known;
    }
    const QImage image = decodeScaled(base64, pixelSize);
    bool refused = false;
    {
        QMutexLocker lock(&m_mutex);
        refused = m_caches->remember(base64) && m_caches->keep(base64, key, image);
    }
    if (refused)
        emit pictureRefused();
    return image;
}

QImage TopicImages::pictureIfReady(const QString &base64, QSize pixelSize, bool *pending)
{
    *pending = false;
    if (!withinBound(base64))
        return {};
    const PictureKey key { base64.constData(), pixelSize };
    QMutexLocker lock(&m_mutex);
    m_caches->sweepNowAndThen();
    if (!m_caches->remember(base64) || m_caches->refused(base64))
        return {};
    if (const QImage *known = m_caches->pictures.object(key))
        return *known;
    *pending = true;
    if (m_caches->decoding.contains(key))
        return {};
    m_caches->decoding.insert(key);
    const bool started = m_decoders.start([this, key, base64] {
        const QImage image = decodeScaled(base64, key.size);
        bool refused = false;
        {
            QMutexLocker lock(&m_mutex);
            m_caches->decoding.remove(key);
            refused = m_caches->keep(base64, key, image);
        }
        if (refused)
            emit pictureRefused();
        emit pictureReady();
    });
    if (!started) {
        // No thread to decode it on (the system refused one, or the application is going): it
        // draws as missing, and a later drawing asks again.
        m_caches->decoding.remove(key);
        *pending = false;
    }
    return {};
}

void TopicImages::keepOnlyTextsOf(const MindMap &map)
{
    QSet<const QChar *> held;
    for (const Node &node : map.nodes) {
        if (node.imageData)
            held.insert(node.imageData->constData());
    }
    QMutexLocker lock(&m_mutex);
    QSet<const QChar *> gone;
    for (auto it = m_caches->texts.cbegin(); it != m_caches->texts.cend(); ++it) {
        if (!held.contains(it.key()))
            gone.insert(it.key());
    }
    m_caches->forget(gone);
}

qint64 TopicImages::sizesRead() const
{
    QMutexLocker lock(&m_mutex);
    return m_caches->sizesRead;
}

TopicImages::Held TopicImages::held() const
{
    QMutexLocker lock(&m_mutex);
    return { m_caches->texts.size(), m_caches->pictures.size() };
}

void TopicImages::setMostPictureBytes(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_caches->pictures.setMaxCost(kibOf(bytes));
}

void TopicImages::waitForDecoding()
{
    m_decoders.waitForDone();
}

void TopicImages::stopDecoding()
{
    PictureDecoder::stopAll();
    m_decoders.stop();
}

void TopicImages::clear()
{
    waitForDecoding();
    QMutexLocker lock(&m_mutex);
    m_caches->texts.clear();
    m_caches->pictures.clear();
    m_caches->decoding.clear();
    m_caches->lookupsSinceSweep = 0;
}
