/*
 * Sends POST requests to AI services through one QNetworkAccessManager that lives on the
 * application's thread, and reports each reply through a SharedPromise, where the first outcome
 * given wins. post checks the URL with refusalFor, builds the request with the caller's raw
 * headers and manual redirects, then runs the send step on the application's thread, either at
 * once or queued there. Each sent reply gets a ReplyHandler, a child of the reply, which reads the
 * body under a size bound and a deadline and turns the reply's finished signal into one outcome.
 * Cancellation reaches the handler through a queued call guarded by a QPointer, so a handler
 * already deleted is skipped.
 */
#include "ai/AIHttpClient.h"

#include "ai/AIFutures.h"
#include "model/BoundedReplyBody.h"
#include "model/LoopbackHost.h"
#include "model/ReplyDeadline.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>

namespace {

// The one network access manager of the process, living on the application's thread.
QNetworkAccessManager *sharedManager()
{
    // The QPointer clears itself when the application deletes the manager, so a later call builds
    // a new one instead of using a dangling pointer; only send calls this, and send runs on the
    // application's thread.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        // Parented to the application object, so it lives on that thread and is deleted with it.
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // The requests must go to the host they name, never elsewhere.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return manager;
}

// Watches one reply: ends the promise once, with the status and body or the failure.
class ReplyHandler : public QObject
{
public:
    // The handler is a child of the reply, so deleting the reply in finish also deletes the
    // handler.
    ReplyHandler(QNetworkReply *reply, const AIHttpClient::Options &options,
        AIFutures::SharedPromise<AIHttpClient::Reply> promise)
        : QObject(reply)
        , m_reply(reply)
        , m_body(new BoundedReplyBody(reply, options.maxReplyBytes))
        , m_deadline(new ReplyDeadline(reply, options.timeLimitMs))
        , m_maxBytes(options.maxReplyBytes)
        , m_promise(std::move(promise))
    {
        // Only finish gives the promise an outcome; cancel and watch just record state or abort.
        connect(reply, &QNetworkReply::finished, this, &ReplyHandler::finish);
    }

    // m_cancelHandler stays 0 when watch was never called.
    ~ReplyHandler() override { m_cancel.forget(m_cancelHandler); }

    void cancel()
    {
        // Set before abort, so that when the aborted reply finishes, finish reports a cancellation
        // instead of the abort's network error.
        m_cancelled = true;
        m_reply->abort();
    }

    // Aborts the reply when the flag is set, from whatever thread sets it.
    void watch(const AICancellation &cancel)
    {
        // Kept so the destructor can unregister the callback it registers here.
        m_cancel = cancel;
        QPointer<ReplyHandler> guard(this);
        // The flag may be set on any thread, so the callback only queues a call onto the
        // application's thread, where the reply lives; the guard turns that call into nothing if
        // the handler is gone by then.
        m_cancelHandler = cancel.onCancel([guard] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard] {
                    if (guard)
                        guard->cancel();
                },
                Qt::QueuedConnection);
        });
    }

private:
    void finish()
    {
        // The rest of the body is read first so the size and compression checks see all of it;
        // they come before cancellation and the deadline, so an oversized reply reports its size
        // even when cancelled. The default 16 * 1024 * 1024 bytes shows as 16 MB; the division is
        // integral, so a 20,000,000-byte bound shows as 19.
        m_body->readRest();
        if (m_body->tooLarge()) {
            m_promise.finish(AIError::network(
                QStringLiteral("The AI service's reply is larger than %1 MB.").arg(m_maxBytes / (1024 * 1024))));
        } else if (m_body->compressed()) {
            m_promise.finish(
                AIError::network(QStringLiteral("The AI service sent a compressed reply, which was not asked for.")));
        } else if (m_cancelled) {
            m_promise.finish(AIError::taskCancelled());
        } else if (m_deadline->passed()) {
            // With the default 60000 ms, 'g' and 3 significant digits print "60"; 1500 ms prints
            // "1.5".
            m_promise.finish(AIError::network(QStringLiteral("The AI service did not answer within %1 seconds.")
                                                  .arg(m_deadline->limitMs() / 1000.0, 0, 'g', 3)));
        } else {
            m_promise.finish(outcome());
        }
        // deleteLater because finish runs inside the reply's own finished signal.
        m_reply->deleteLater();
    }

    // The HTTP status decides before the transfer's error: a 401 also sets an authentication
    // error, and a refused request is still an answer. A reply whose transfer failed after a
    // 200 is incomplete and counts as the transfer failure.
    AIOutcome<AIHttpClient::Reply> outcome() const
    {
        // Traced: 401 with an auth error gives Reply 401; 200 with a transfer error gives a
        // network error; no status with an error gives a network error; no status and no error
        // gives Reply 0.
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.isValid() ? status.toInt() : 0;
        const bool failed = m_reply->error() != QNetworkReply::NoError;
        if (code != 0 && (code != 200 || !failed))
            return AIHttpClient::Reply { code, m_body->bytes() };
        if (failed)
            return AIError::network(m_reply->errorString());
        return AIHttpClient::Reply { 0, m_body->bytes() };
    }

    QNetworkReply *m_reply;
    BoundedReplyBody *m_body;
    ReplyDeadline *m_deadline;
    qint64 m_maxBytes;
    AIFutures::SharedPromise<AIHttpClient::Reply> m_promise;
    bool m_cancelled = false;
    AICancellation m_cancel;
    quint64 m_cancelHandler = 0;
};

} // namespace

// Only the base's trailing slashes are dropped and the path is appended as given, so a base path
// ending "/v1/" with path "/chat" gives "/v1/chat".
QUrl AIHttpClient::endpoint(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}

// The scheme is lowercased, so "HTTPS" passes; plain HTTP passes only when LoopbackHost counts the
// host as loopback. The refusal shows the address without user info, path or query.
QString AIHttpClient::refusalFor(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("The AI service address \"%1\" is not a valid URL.").arg(url.toDisplayString());
    if (!url.userInfo().isEmpty())
        return QStringLiteral("The AI service address must not hold a user name or password.");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && LoopbackHost::isLoopback(url.host()))
        return {};
    return QStringLiteral("The AI service address must use HTTPS; the key is not sent to %1.")
        .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery));
}

QFuture<AIOutcome<AIHttpClient::Reply>> AIHttpClient::post(const QUrl &url, const Headers &headers,
    const QByteArray &body, const Options &options, const AICancellation &cancel)
{
    // One promise for every path, so a refused URL returns an already finished future without
    // touching the network.
    AIFutures::SharedPromise<Reply> promise;
    if (const QString refusal = refusalFor(url); !refusal.isEmpty()) {
        promise.finish(AIError::network(refusal));
        return promise.future();
    }
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    BoundedReplyBody::prepare(request);

    // Captured by value so the step can run later on another thread; the cancellation check
    // catches a cancellation that arrived while the call was queued.
    auto send = [request, body, options, promise, cancel] {
        if (cancel.isCancelled()) {
            promise.finish(AIError::taskCancelled());
            return;
        }
        QNetworkReply *reply = sharedManager()->post(request, body);
        auto *handler = new ReplyHandler(reply, options, promise);
        handler->watch(cancel);
    };
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object there is no manager to own the reply, so the request fails at
    // once.
    if (!app) {
        promise.finish(AIError::network(QStringLiteral("The application is not running.")));
    } else if (QThread::currentThread() == app->thread()) {
        send();
    } else {
        // Queued onto the application object so the reply is made on the manager's thread; the
        // future returned below is valid before that runs.
        QMetaObject::invokeMethod(app, send, Qt::QueuedConnection);
    }
    return promise.future();
}
