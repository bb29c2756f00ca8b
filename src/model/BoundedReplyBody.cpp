#include "model/BoundedReplyBody.h"

#include <QNetworkReply>

namespace {

// What Qt may hold of a reply before the reader takes it: small, so the socket is throttled.
constexpr qint64 readBufferBytes = 256 * 1024;

// Whether the body comes in some coding other than the bytes themselves.
bool isCompressed(const QNetworkReply *reply)
{
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !coding.isEmpty() && coding != "identity";
}

} // namespace

void BoundedReplyBody::prepare(QNetworkRequest &request)
{
    // Naming the coding ourselves also keeps Qt from unpacking whatever comes.
    request.setRawHeader("Accept-Encoding", "identity");
}

BoundedReplyBody::BoundedReplyBody(QNetworkReply *reply, qint64 maxBytes)
    : QObject(reply)
    , m_reply(reply)
    , m_maxBytes(maxBytes)
{
    // The read buffer is bounded before any of the reply can arrive. Qt 6.4 stalls a POST whose
    // buffer is bounded before the request starts, so a POST's is bounded when its connection is
    // being made or, on a connection reused, when the headers are in.
    if (reply->operation() == QNetworkAccessManager::PostOperation) {
        connect(reply, &QNetworkReply::socketStartedConnecting, this, &BoundedReplyBody::limitReadBuffer);
        connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyBody::limitReadBuffer);
    } else {
        limitReadBuffer();
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyBody::checkHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReplyBody::readAvailable);
}

void BoundedReplyBody::readRest()
{
    readAvailable();
}

void BoundedReplyBody::limitReadBuffer()
{
    if (m_reply->readBufferSize() != readBufferBytes)
        m_reply->setReadBufferSize(readBufferBytes);
}

void BoundedReplyBody::checkHeaders()
{
    if (isCompressed(m_reply)) {
        refuse(m_compressed);
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        refuse(m_tooLarge);
}

void BoundedReplyBody::readAvailable()
{
    if (m_tooLarge || m_compressed || !m_reply->isOpen())
        return;
    // Read no more than what is still allowed plus one byte, so the body never holds more than
    // the bound.
    while (m_reply->bytesAvailable() > 0) {
        const qint64 room = m_maxBytes - m_body.size();
        const QByteArray part = m_reply->read(std::min(m_reply->bytesAvailable(), room + 1));
        if (part.isEmpty())
            return;
        if (part.size() > room) {
            refuse(m_tooLarge);
            return;
        }
        m_body += part;
    }
}

void BoundedReplyBody::refuse(bool &reason)
{
    if (m_tooLarge || m_compressed)
        return;
    reason = true;
    m_body = QByteArray();
    m_reply->abort();
}
