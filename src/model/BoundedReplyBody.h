#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;
class QNetworkRequest;

// Collects the body of a network reply as it arrives, never more than a bound. The request asks
// for the body as it is, uncompressed: Qt would unpack a compressed body on the thread that reads
// it, all of what has arrived at once, before any bound could be looked at (a few kilobytes can
// unpack to gigabytes). A reply that comes compressed all the same is refused when its headers
// arrive, before any of its body is read. The reply's read buffer is kept small, so a sender
// faster than the reader is held back by the socket instead of being queued in memory, and the
// reply is aborted the moment it passes the bound or declares a longer length. Lives as long as
// the reply (its child).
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
    // Whether the reply came compressed though it was asked not to be (it was aborted then, and
    // the body is empty).
    bool compressed() const { return m_compressed; }
    const QByteArray &bytes() const { return m_body; }

private:
    void limitReadBuffer();
    void checkHeaders();
    void readAvailable();
    void refuse(bool &reason);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_compressed = false;
};
