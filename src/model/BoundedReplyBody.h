#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;
class QNetworkRequest;

// Collects the body of a network reply as it arrives, never more than a bound. The reply's read
// buffer is kept small, so a sender faster than the reader is held back by the socket instead of
// being queued in memory; the bytes are counted as Qt hands them over (after decompression, so a
// compressed reply is bounded by what it unpacks to), and the reply is aborted the moment it
// passes the bound or declares a longer length. A reply whose compressed body can't be unpacked
// is aborted too, so it ends at once. Lives as long as the reply (its child).
class BoundedReplyBody : public QObject
{
    Q_OBJECT

public:
    // Readies a request whose reply is to be bounded: call it before the request is sent.
    static void prepare(QNetworkRequest &request);

    // Starts collecting at once: make it right after the request is sent.
    BoundedReplyBody(QNetworkReply *reply, qint64 maxBytes);

    // Reads what the reply still holds; call it when the reply has finished.
    void readRest();
    // Whether the reply passed the bound (it was aborted then, and the body is empty).
    bool tooLarge() const { return m_tooLarge; }
    // Whether the reply's compressed body could not be unpacked (it was aborted then).
    bool undecodable() const { return m_undecodable; }
    const QByteArray &bytes() const { return m_body; }

private:
    void limitReadBuffer();
    void checkDeclaredLength();
    void readAvailable();
    void noticeFailure(int error);
    void refuse();

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_undecodable = false;
};
