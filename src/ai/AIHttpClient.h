#pragma once

#include "ai/AICancellation.h"
#include "ai/AIOutcome.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QUrl>

// Posts a JSON request to an AI service over the process-wide network access manager and
// hands back the HTTP status and body. It sends only over HTTPS (plain HTTP only to a loopback
// address, for local test servers), follows no redirects, gives up at the time limit whatever
// arrives meanwhile, asks for the reply uncompressed and refuses it compressed, refuses replies
// past a size bound, and aborts when cancelled. Nothing about the request or the reply is ever
// logged.
class AIHttpClient
{
public:
    struct Options
    {
        // From sending to the whole reply.
        int timeLimitMs = 60000;
        qint64 maxReplyBytes = 16 * 1024 * 1024;
    };
    // A reply that reached the client as HTTP; status 0 when it was no HTTP response.
    struct Reply
    {
        int status = 0;
        QByteArray body;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // The request URL: the base URL with the path appended (a base path is kept).
    static QUrl endpoint(const QUrl &base, const QString &path);
    // Why a request to this URL must not carry a key, or an empty text when it may.
    static QString refusalFor(const QUrl &url);

    // Fails with a network error for a transport failure (no connection, time-out, a reply
    // cut short, too large or compressed), with a task cancellation when cancelled; otherwise
    // gives the reply whatever its status. Callable from any thread; the work runs on the
    // application's thread.
    static QFuture<AIOutcome<Reply>> post(const QUrl &url, const Headers &headers, const QByteArray &body,
        const Options &options, const AICancellation &cancel);
};
