#pragma once

#include <QObject>

class QNetworkReply;

// Ends a network reply a fixed time after it was sent, whatever arrives meanwhile: Qt's transfer
// time-out fires only when nothing moves, so a server sending a byte now and then would hold the
// request for ever. Lives as long as the reply (its child).
class ReplyDeadline : public QObject
{
    Q_OBJECT

public:
    // Starts at once: make it right after the request is sent.
    ReplyDeadline(QNetworkReply *reply, int limitMs);

    // Whether the limit passed before the reply finished (it was aborted then).
    bool passed() const { return m_passed; }
    int limitMs() const { return m_limitMs; }

private:
    QNetworkReply *m_reply;
    int m_limitMs;
    bool m_passed = false;
};
