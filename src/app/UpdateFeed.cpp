/*
 * Finds the newest release in an update feed and compares version strings. newestRelease first
 * rejects feeds that are too large, are not valid UTF-8, or are refused by XmlMarkupGuard. It then
 * streams the XML and hands each plain <item> start tag to readItem. That item is kept when it has
 * a version that compareVersions ranks above the best one so far. A reader error anywhere makes
 * the whole feed fail, even when items were already read.
 */
#include "app/UpdateFeed.h"

#include "interchange/XmlMarkupGuard.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace UpdateFeed {

namespace {

// Matches by namespace URI, not by prefix, so any prefix bound to the sparkle namespace counts.
bool isSparkle(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.namespaceUri() == QLatin1String(sparkleNamespace) && xml.name() == name;
}

// Only elements in no namespace match, so a namespaced <link> or <title> is passed over.
bool isPlain(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.namespaceUri().isEmpty() && xml.name() == name;
}

QUrl webLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) ? url : QUrl();
}

// One <item>; the reader stands on its start tag and ends on its end tag.
Release readItem(QXmlStreamReader &xml)
{
    Release release;
    QString shortVersion;
    // This returns false at </item>, so the reader ends on the item's end tag. Each branch reads
    // or skips a whole child, so nested elements are never mistaken for direct children.
    while (xml.readNextStartElement()) {
        if (isSparkle(xml, QLatin1StringView("shortVersionString"))) {
            shortVersion = xml.readElementText().trimmed();
        } else if (isSparkle(xml, QLatin1StringView("version"))) {
            release.version = xml.readElementText().trimmed();
        } else if (isPlain(xml, QLatin1StringView("title"))) {
            release.title = xml.readElementText().trimmed();
        } else if (isPlain(xml, QLatin1StringView("link"))) {
            release.link = webLink(xml.readElementText());
        } else if (isPlain(xml, QLatin1StringView("enclosure"))) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString ns = QLatin1String(sparkleNamespace);
            // An element always wins over the enclosure attributes. If the element comes first,
            // the attribute is not read here; if it comes later, it overwrites the attribute's
            // value.
            if (release.version.isEmpty())
                release.version = attributes.value(ns, QLatin1String("version")).toString().trimmed();
            if (shortVersion.isEmpty())
                shortVersion = attributes.value(ns, QLatin1String("shortVersionString")).toString().trimmed();
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    // The version people read is the one the application shows as its own.
    if (!shortVersion.isEmpty())
        release.version = shortVersion;
    // The version may still be empty, and the caller drops such items.
    return release;
}

} // namespace

std::optional<Release> newestRelease(const QByteArray &feed, QString *error)
{
    // Reports through error only when the caller passed one, and always yields no release.
    const auto fail = [&](const QString &reason) -> std::optional<Release> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Cleared so that no release with an empty error means the feed had no versioned item.
    if (error)
        error->clear();
    // The limit is 1 << 20 = 1048576 bytes; a feed of exactly that size is still read.
    if (feed.size() > maxFeedBytes)
        return fail(QStringLiteral("The update feed is too large."));
    // A stateless decoder also reports a multi-byte sequence cut off at the end as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(feed);
    if (decoder.hasError())
        return fail(QStringLiteral("The update feed is not UTF-8 text."));
    if (const std::optional<QString> refusal = XmlMarkupGuard::refusal(text))
        return fail(QStringLiteral("The update feed can't be read: ") + *refusal);

    std::optional<Release> newest;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        xml.readNext();
        // Items are taken at any depth outside another item; those nested inside an item are
        // skipped by readItem.
        if (!xml.isStartElement() || !isPlain(xml, QLatin1StringView("item")))
            continue;
        const Release release = readItem(xml);
        // Strictly newer only, so among equal versions the first listed is kept. With items "1.9"
        // then "1.10", the second replaces the first.
        if (!release.version.isEmpty() && (!newest || compareVersions(release.version, newest->version) > 0))
            newest = release;
    }
    // Checked after the loop, so items read before a syntax error are discarded.
    if (xml.hasError())
        return fail(
            QStringLiteral("The update feed can't be read: line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    return newest;
}

// Each component pair is compared in turn and the first difference decides; the result is
// normalised to -1, 0 or 1.
int compareVersions(const QString &a, const QString &b)
{
    // Built once and shared by every call.
    static const QRegularExpression separators(QStringLiteral("[.+-]"));
    const QStringList left = a.trimmed().split(separators);
    const QStringList right = b.trimmed().split(separators);
    // Runs to the longer list and fills gaps with "0": "2.0" against "2.0.1" compares "0" with "1"
    // and returns -1.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString x = left.value(i, QStringLiteral("0"));
        const QString y = right.value(i, QStringLiteral("0"));
        bool xNumber = false;
        bool yNumber = false;
        // An empty component, as in "1..2", is not a number and falls to the text comparison.
        const qulonglong xValue = x.toULongLong(&xNumber);
        const qulonglong yValue = y.toULongLong(&yNumber);
        // Example: "10" against "9" compares as numbers, 10 > 9, giving 1. "rc1" against "2"
        // compares as text, and 'r' sorts after '2', giving a positive result.
        const int order = xNumber && yNumber ? (xValue < yValue ? -1 : xValue > yValue ? 1 : 0) : x.compare(y);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace UpdateFeed
