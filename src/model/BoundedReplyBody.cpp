#include "model/BoundedReplyBody.h"

#include <QNetworkReply>

namespace {

// What Qt may hold of a reply before the reader takes it: small, so the socket is throttled.
constexpr qint64 readBufferBytes = 256 * 1024;

} // namespace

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
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyBody::checkDeclaredLength);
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

void BoundedReplyBody::checkDeclaredLength()
{
    // A compressed reply declares its packed length; what it unpacks to is counted as it comes.
    if (!m_reply->rawHeader("Content-Encoding").isEmpty())
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        refuse();
}

void BoundedReplyBody::readAvailable()
{
    if (m_tooLarge || !m_reply->isOpen())
        return;
    // Read in steps no larger than what is still allowed plus one byte, so the body never holds
    // more than the bound.
    while (m_reply->bytesAvailable() > 0) {
        const qint64 room = m_maxBytes - m_body.size();
        const QByteArray part = m_reply->read(std::min<qint64>(m_reply->bytesAvailable(), room + 1));
        if (part.isEmpty())
            return;
        if (part.size() > room) {
            refuse();
            return;
        }
        m_body += part;
    }
}

void BoundedReplyBody::refuse()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body = QByteArray();
    m_reply->abort();
}
