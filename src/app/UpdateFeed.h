#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// Reading an update feed: an RSS appcast whose items name a release with a version (the
// "sparkle" namespace's version and shortVersionString, as elements or on the enclosure), and
// comparing versions.
namespace UpdateFeed {

inline constexpr char sparkleNamespace[] = "http://www.andymatuschak.org/xml-namespaces/sparkle";
// A feed larger than this is refused unread.
inline constexpr qint64 maxFeedBytes = 1 << 20;

struct Release
{
    QString version; // what is compared
    QString title;
    QUrl link; // where the user reads about it; only http and https links are kept
};

// The newest release the feed lists; nothing with *error when it can't be read, and nothing
// with an empty *error when it lists no release.
std::optional<Release> newestRelease(const QByteArray &feed, QString *error = nullptr);

// Negative, zero or positive as version a is older than, the same as, or newer than b.
// Components are split at ".", "-" and "+" and compared as numbers when both are numbers,
// else as text; missing components count as 0 ("2.0" equals "2.0.0", "1.10" is newer than "1.9").
int compareVersions(const QString &a, const QString &b);

} // namespace UpdateFeed
