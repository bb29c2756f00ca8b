#pragma once

#include "app/UpdateFeed.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class BoundedReplyBody;
class ReplyDeadline;
class QNetworkAccessManager;

// Checks an update feed on demand: fetches it (HTTPS only, plain HTTP only from a loopback
// address; no redirects; uncompressed; at most UpdateFeed::maxFeedBytes, within the time
// limit), compares its newest release with the running version and tells the user. It never
// downloads or runs anything else.
class UpdateController : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        enum class Kind { upToDate, newer, failed };
        Kind kind = Kind::failed;
        UpdateFeed::Release release; // the feed's newest, for newer
        QString error; // for failed
    };
    using Reporter = std::function<void(const Result &)>;

    // Whether the controller may fetch from url at all.
    static bool isAllowedFeed(const QUrl &url);

    UpdateController(const QUrl &feed, const QString &currentVersion, QObject *parent = nullptr);

    // False while a check runs.
    bool canCheckForUpdates() const { return !m_reply; }
    // Starts a check; the result goes to the reporter (a message box by default).
    void checkForUpdates();
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    // How long a check may take, from sending to the whole feed; for the checks that follow.
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }

    // The result of a fetched feed against the running version.
    static Result judge(const QByteArray &feed, const QString &currentVersion);

signals:
    void checkFinished();

private:
    void finishCheck();
    void report(const Result &result);

    QUrl m_feed;
    QString m_currentVersion;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    BoundedReplyBody *m_body = nullptr; // the reply's, while a check runs
    ReplyDeadline *m_deadline = nullptr; // the reply's, while a check runs
    int m_timeLimitMs = 30000;
    Reporter m_reporter;
};
