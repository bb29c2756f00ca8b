#include "ai/RemoteReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace {

// More than the error message shows of a reply.
constexpr qsizetype maxShownBytes = 1024;

// Well-formed UTF-8 that is not empty decodes to a text that is not empty.
bool isUtf8(const QByteArray &bytes)
{
    return bytes.isEmpty() || !RemoteReply::utf8OrEmpty(bytes).isEmpty();
}

} // namespace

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
        return AIError(AIProviderError::invalidResponse(QString::fromUtf8(reply.body.left(maxShownBytes))));
    default:
        return AIError(
            AIProviderError::invalidResponse(QStringLiteral("HTTP %1: ").arg(reply.status) + utf8OrEmpty(reply.body)));
    }
}

QByteArray RemoteReply::compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
