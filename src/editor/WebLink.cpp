#include "editor/WebLink.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

namespace WebLink {

namespace {

// A mail link keeps only the fields that fill in a message; others (attach=, for one) would let
// a document make some mail programs attach a local file. A fragment means nothing to a message,
// and some mail programs read fields from it, so it goes too.
QUrl withMessageFieldsOnly(QUrl url)
{
    url.setFragment(QString());
    if (!url.hasQuery())
        return url;
    static const QStringList kept { QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
        QStringLiteral("subject"), QStringLiteral("body") };
    const QUrlQuery query(url);
    QUrlQuery message;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyEncoded)) {
        const QString decodedName = QUrl::fromPercentEncoding(name.toUtf8());
        if (kept.contains(decodedName, Qt::CaseInsensitive))
            message.addQueryItem(name, value);
    }
    if (message.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(message.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace

QString schemeOf(const QString &text)
{
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":".
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch())
        return {};
    // "example.com:8080/x" is a host and a port typed without a scheme.
    static const QRegularExpression port(
        QStringLiteral("^[0-9]+(/.*)?$"), QRegularExpression::DotMatchesEverythingOption);
    if (port.match(m.captured(2)).hasMatch())
        return {};
    return m.captured(1);
}

std::optional<QUrl> resolve(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString scheme = schemeOf(text).toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!scheme.isEmpty() && !web && scheme != QLatin1String("mailto"))
        return std::nullopt;
    const QString full = scheme.isEmpty() ? QStringLiteral("https://") + text : text;
    const QUrl url(full, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if ((web || scheme.isEmpty()) && url.host().isEmpty())
        return std::nullopt;
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? std::nullopt : std::optional<QUrl>(withMessageFieldsOnly(url));
    return url;
}

} // namespace WebLink
