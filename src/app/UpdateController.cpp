/*
 * Runs one update check at a time. checkForUpdates sends a GET with redirects off and attaches a
 * size bound and a deadline to the reply. finishCheck reports the first failure it finds in a
 * fixed order, and otherwise lets judge compare the feed's newest release with the running
 * version. Every finished check ends in report, which passes the Result to the reporter (by
 * default showResult's message box) and then emits checkFinished.
 */
#include "app/UpdateController.h"

#include "model/BoundedReplyBody.h"
#include "model/LoopbackHost.h"
#include "model/ReplyDeadline.h"
#include "widgets/PlainText.h"

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

void showResult(const UpdateController::Result &result)
{
    using Kind = UpdateController::Result::Kind;
    const QString name = QApplication::applicationDisplayName();
    QString title;
    QString detail;
    switch (result.kind) {
    case Kind::upToDate:
        title = QStringLiteral("You\u2019re up to date!");
        detail = QStringLiteral("%1 %2 is the newest version available.").arg(name, QApplication::applicationVersion());
        break;
    case Kind::newer:
        title = QStringLiteral("A new version of %1 is available!").arg(name);
        detail = QStringLiteral("%1 %2 is now available; you have %3.")
                     .arg(name, result.release.version, QApplication::applicationVersion());
        // With an empty link, the detail has no "Get it from" line.
        if (!result.release.link.isEmpty())
            detail += QStringLiteral("\n\nGet it from: ") + result.release.link.toString();
        break;
    case Kind::failed:
        title = QStringLiteral("Update Error!");
        detail = QStringLiteral("An error occurred in retrieving update information. Please try again later.\n\n")
            + result.error;
        break;
    }
    auto *box = new QMessageBox(result.kind == Kind::failed ? QMessageBox::Warning : QMessageBox::Information,
        QStringLiteral("Software Update"), title, QMessageBox::Ok, QApplication::activeWindow());
    // Feed texts and error reasons are never markup.
    box->setTextFormat(Qt::PlainText);
    PlainText::setInformativeText(*box, detail);
    // Deleted on close and opened without blocking, so nothing else keeps or waits for the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

bool UpdateController::isAllowedFeed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // The scheme is compared in lower case. Only https passes on its own, http only for a loopback
    // host, and every other scheme is refused.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && LoopbackHost::isLoopback(url.host());
}

UpdateController::UpdateController(const QUrl &feed, const QString &currentVersion, QObject *parent)
    : QObject(parent)
    , m_feed(feed)
    , m_currentVersion(currentVersion)
    , m_network(new QNetworkAccessManager(this))
    , m_reporter(showResult)
{
}

UpdateController::Result UpdateController::judge(const QByteArray &feed, const QString &currentVersion)
{
    QString error;
    const std::optional<UpdateFeed::Release> newest = UpdateFeed::newestRelease(feed, &error);
    // Any error text from newestRelease makes the result a failure, even when a release came back
    // with it.
    if (!error.isEmpty())
        return { Result::Kind::failed, {}, error };
    // Only a strictly newer version counts. An equal or older one is upToDate, and so is a feed
    // with no release, which then carries an empty Release.
    if (newest && UpdateFeed::compareVersions(newest->version, currentVersion) > 0)
        return { Result::Kind::newer, *newest, {} };
    return { Result::Kind::upToDate, newest.value_or(UpdateFeed::Release()), {} };
}

void UpdateController::checkForUpdates()
{
    // A call while a reply is pending, or for a refused feed, does nothing: there is no report and
    // no checkFinished.
    if (!canCheckForUpdates() || !isAllowedFeed(m_feed))
        return;
    QNetworkRequest request(m_feed);
    // A redirect answer is not followed; it ends as this check's reply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    BoundedReplyBody::prepare(request);
    m_reply = m_network->get(request);
    // Made anew for each check, so m_body and m_deadline always refer to the latest reply.
    m_body = new BoundedReplyBody(m_reply, UpdateFeed::maxFeedBytes);
    m_deadline = new ReplyDeadline(m_reply, m_timeLimitMs);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateController::finishCheck);
}

void UpdateController::finishCheck()
{
    QNetworkReply *reply = m_reply;
    // Cleared first, so canCheckForUpdates is true again by the time the reporter and
    // checkFinished run. deleteLater leaves the reply usable for the rest of this function.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Takes whatever data is still unread into the bounded body before its bytes are read.
    m_body->readRest();
    const QByteArray body = m_body->bytes();
    // The checks run in this order: size, compression, deadline, network error, status. So when
    // the deadline has passed, its message is shown instead of the reply's own error text.
    if (m_body->tooLarge())
        report({ Result::Kind::failed, {}, QStringLiteral("The update feed is too large.") });
    else if (m_body->compressed())
        report({ Result::Kind::failed, {},
            QStringLiteral("The update server sent a compressed feed, which was not asked for.") });
    else if (m_deadline->passed())
        report({ Result::Kind::failed, {},
            QStringLiteral("The update server did not answer within %1 seconds.")
                .arg(m_deadline->limitMs() / 1000.0, 0, 'g', 3) });
    else if (reply->error() != QNetworkReply::NoError)
        report({ Result::Kind::failed, {}, reply->errorString() });
    else if (status != 200)
        report({ Result::Kind::failed, {}, QStringLiteral("The update server answered with status %1.").arg(status) });
    else
        report(judge(body, m_currentVersion));
}

void UpdateController::report(const Result &result)
{
    // With no reporter set, nothing is shown, but checkFinished still fires.
    if (m_reporter)
        m_reporter(result);
    emit checkFinished();
}
