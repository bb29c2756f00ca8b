#include "editor/WebLink.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

namespace WebLink {

namespace {

const QStringList &messageFields()
{
    static const QStringList fields { QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
        QStringLiteral("subject"), QStringLiteral("body") };
    return fields;
}

bool isMessageField(const QString &name)
{
    return messageFields().contains(name.trimmed(), Qt::CaseInsensitive);
}

// How many times a mail link's parts are percent-decoded. Some mail programs decode a whole
// address before they split it into fields, some more than once, so a field can hide behind
// "%3F" or "%26", or "%253F"; no mail program decodes without end.
constexpr int kDecodings = 4;

// The text as it reads decoded kDecodings times, or nothing when one more decoding would still
// change it: such a part could hide anything from the checks, and decoding it down to the end
// would take a pass per level, copying the text each time.
std::optional<QString> decoded(const QString &encoded)
{
    QString text = encoded;
    for (int pass = 0; pass < kDecodings; ++pass) {
        QString once = QUrl::fromPercentEncoding(text.toUtf8());
        if (once == text)
            return text;
        text = std::move(once);
    }
    if (QUrl::fromPercentEncoding(text.toUtf8()) != text)
        return std::nullopt;
    return text;
}

// Whether decoded text holds, after a "?" or "&", a field that a message may not take.
bool hidesOtherFields(const QString &decoded)
{
    static const QRegularExpression separator(QStringLiteral("[?&]"));
    const QStringList parts = decoded.split(separator);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts.at(i).indexOf(QLatin1Char('='));
        if (equals >= 0 && !isMessageField(parts.at(i).left(equals)))
            return true;
    }
    return false;
}

// A mail link keeps only the fields that fill in a message; others (attach=, for one) would let
// a document make some mail programs attach a local file. Fields are judged as written and as
// they read decoded: an address hiding a "?" ends before it, and a field whose decoded value
// hides another kind of field goes. A fragment means nothing to a message, and some mail
// programs read fields from it, so it goes too.
std::optional<QUrl> withMessageFieldsOnly(QUrl url)
{
    url.setFragment(QString());
    const std::optional<QString> address = decoded(url.path(QUrl::FullyEncoded));
    if (!address)
        return std::nullopt;
    if (const qsizetype hidden = address->indexOf(QLatin1Char('?')); hidden >= 0)
        url.setPath(address->left(hidden), QUrl::DecodedMode);
    if (url.path().isEmpty())
        return std::nullopt;
    if (!url.hasQuery())
        return url;
    const QUrlQuery query(url);
    QUrlQuery message;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyEncoded)) {
        const std::optional<QString> field = decoded(name);
        const std::optional<QString> text = decoded(value);
        if (!field || !text)
            return std::nullopt;
        if (isMessageField(*field) && !hidesOtherFields(*text))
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
        return withMessageFieldsOnly(url);
    return url;
}

} // namespace WebLink
