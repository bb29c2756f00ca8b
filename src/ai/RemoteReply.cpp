#include "ai/RemoteReply.h"

#include "ai/ErrorText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

QString RemoteReply::utf8OrEmpty(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QString RemoteReply::stripFences(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1String("```")))
        return trimmed;
    QStringList kept;
    for (const QString &line : trimmed.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("```")))
            kept.append(line);
    return kept.join(QLatin1Char('\n'));
}

namespace {

// Four bytes hold at least one character, whatever they encode: as much of a body as its
// message can show.
qsizetype shownBytes(const QByteArray &body)
{
    return std::min(body.size(), 4 * ErrorText::maximumLength);
}

// The front of an error reply's body, as much as its message can show: a body of many megabytes
// is never decoded whole. A character cut at the end is no fault of the body; invalid UTF-8
// before it gives the empty text.
QString errorBodyFront(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(QByteArrayView(body).first(shownBytes(body)));
    return decoder.hasError() ? QString() : text;
}

// Well-formed UTF-8 that is not empty decodes to a text that is not empty.
bool isUtf8(const QByteArray &bytes)
{
    return bytes.isEmpty() || !RemoteReply::utf8OrEmpty(bytes).isEmpty();
}

} // namespace

std::optional<AIError> RemoteReply::failureOf(const AIHttpClient::Reply &reply)
{
    switch (reply.status) {
    case 0:
        return AIError(AIProviderError::networkError(QStringLiteral("The server's answer was not an HTTP response.")));
    case 401:
        return AIError(AIProviderError::authenticationFailed());
    case 429:
        return AIError(AIProviderError::rateLimited());
    case 200:
        if (isUtf8(reply.body))
            return std::nullopt;
        // Shown with the undecodable bytes replaced, so the user sees what came back.
        return AIError(AIProviderError::invalidResponse(QString::fromUtf8(reply.body.first(shownBytes(reply.body)))));
    default:
        return AIError(
            AIProviderError::invalidResponse(QStringLiteral("HTTP %1: ").arg(reply.status) + errorBodyFront(reply.body)));
    }
}

QByteArray RemoteReply::compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
