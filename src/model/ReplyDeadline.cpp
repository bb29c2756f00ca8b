/*
 * Aborts the reply when its time limit runs out, unless the reply has already finished.
 */
#include "model/ReplyDeadline.h"

#include <QNetworkReply>
#include <QTimer>

ReplyDeadline::ReplyDeadline(QNetworkReply *reply, int limitMs)
    : QObject(reply)
    , m_reply(reply)
    , m_limitMs(limitMs)
{
    // The timer's context is this object, a child of the reply, so destroying the reply cancels
    // the call.
    QTimer::singleShot(limitMs, Qt::PreciseTimer, this, [this] {
        if (m_reply->isFinished())
            return;
        m_passed = true;
        m_reply->abort();
    });
}
