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

// The most of the service's own message an error shows; the documented ones (a used-up
// credit or quota, an unknown model) fit whole.
constexpr qsizetype serviceMessageLength = 240;
// An error body larger than this is no documented error object and is not parsed.
constexpr qsizetype errorObjectBytes = 64 * 1024;

// The "error" object both services send with an error status: {"error":{"message","type",
// "code",...}} (Claude's also has "type":"error" beside it).
struct ServiceError
{
    QString message;
    QString type;
    QString code;
};

std::optional<ServiceError> serviceErrorIn(const QByteArray &body)
{
    if (body.size() > errorObjectBytes)
        return std::nullopt;
    const QJsonValue error = QJsonDocument::fromJson(body).object().value(QLatin1String("error"));
    if (!error.isObject())
        return std::nullopt;
    const QJsonObject fields = error.toObject();
    return ServiceError { fields.value(QLatin1String("message")).toString().simplified(),
        fields.value(QLatin1String("type")).toString(), fields.value(QLatin1String("code")).toString() };
}

// Waiting never helps a 429 that says the quota or the credit is used up.
bool quotaUsedUp(const ServiceError &error)
{
    return error.code == QLatin1String("insufficient_quota") || error.type == QLatin1String("insufficient_quota");
}

bool modelNotFound(const ServiceError &error)
{
    return error.code == QLatin1String("model_not_found")
        || (error.type == QLatin1String("not_found_error") && error.message.contains(QLatin1String("model")));
}

// What the service said about an error status: its own message (else the error's code or type),
// or the front of a body that is no error object as text (an HTML page from a proxy, say).
AIError serviceFailure(
    int status, const QByteArray &body, const std::optional<ServiceError> &error, const QString &modelSetting)
{
    QString said = !error           ? errorBodyFront(body).simplified()
        : !error->message.isEmpty() ? error->message
        : !error->code.isEmpty()    ? error->code
                                    : error->type;
    said = ErrorText::atWord(said, serviceMessageLength);
    if (status == 404 && error && modelNotFound(*error)) {
        if (!said.isEmpty() && !said.endsWith(QLatin1Char('.')))
            said += QLatin1Char('.');
        said += QStringLiteral(" Set another model in the setting \"%1\".").arg(modelSetting);
    }
    return AIProviderError::serviceError(status, said.trimmed());
}

// Well-formed UTF-8 that is not empty decodes to a text that is not empty.
bool isUtf8(const QByteArray &bytes)
{
    return bytes.isEmpty() || !RemoteReply::utf8OrEmpty(bytes).isEmpty();
}

} // namespace

QString RemoteReply::cutMark()
{
    return QStringLiteral("\n\n(The reply was cut short at its length limit.)");
}

std::optional<AIError> RemoteReply::failureOf(const AIHttpClient::Reply &reply, const QString &modelSetting)
{
    switch (reply.status) {
    case 0:
        return AIError(AIProviderError::networkError(QStringLiteral("The server's answer was not an HTTP response.")));
    case 401:
        return AIError(AIProviderError::authenticationFailed());
    case 429:
        if (const std::optional<ServiceError> error = serviceErrorIn(reply.body); error && quotaUsedUp(*error))
            return serviceFailure(reply.status, reply.body, error, modelSetting);
        return AIError(AIProviderError::rateLimited());
    case 200:
        if (isUtf8(reply.body))
            return std::nullopt;
        // Shown with the undecodable bytes replaced, so the user sees what came back.
        return AIError(AIProviderError::invalidResponse(QString::fromUtf8(reply.body.first(shownBytes(reply.body)))));
    default:
        return serviceFailure(reply.status, reply.body, serviceErrorIn(reply.body), modelSetting);
    }
}

QByteArray RemoteReply::compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
