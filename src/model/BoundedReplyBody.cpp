#include "model/BoundedReplyBody.h"

#include <QNetworkReply>

namespace {

// What Qt may hold of a reply before the reader takes it: small, so the socket is throttled.
constexpr qint64 readBufferBytes = 256 * 1024;
// The least asked for in one read: a compressed reply says only that something is there, and
// reading it a byte at a time would take seconds.
constexpr qint64 readStepBytes = 64 * 1024;

bool isCompressed(const QNetworkReply *reply)
{
    return !reply->rawHeader("Content-Encoding").isEmpty();
}

} // namespace

void BoundedReplyBody::prepare(QNetworkRequest &request)
{
    // Qt's own guard against a compression bomb guesses from the packing ratio, fails the reply
    // with no reason, and leaves it open until the transfer time-out. The body counts what the
    // reply unpacks to as it reads, and it is read in steps, so that guess is not needed.
    request.setDecompressedSafetyCheckThreshold(-1);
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
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyBody::checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReplyBody::readAvailable);
    connect(reply, &QNetworkReply::errorOccurred, this, &BoundedReplyBody::noticeFailure);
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
    if (isCompressed(m_reply))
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
        const qint64 step = std::max(m_reply->bytesAvailable(), readStepBytes);
        const QByteArray part = m_reply->read(std::min(step, room + 1));
        if (part.isEmpty())
            return;
        if (part.size() > room) {
            refuse();
            return;
        }
        m_body += part;
    }
}

void BoundedReplyBody::noticeFailure(int error)
{
    if (m_reply->isFinished())
        return;
    // A body that fails to unpack leaves Qt's reply open until the transfer time-out, the socket
    // held back by the full read buffer; aborting it ends it now. Aborting keeps the first error.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::UnknownContentError && isCompressed(m_reply) && status >= 200 && status < 300)
        m_undecodable = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_reply->isFinished())
                m_reply->abort();
        },
        Qt::QueuedConnection);
}

void BoundedReplyBody::refuse()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body = QByteArray();
    m_reply->abort();
}
