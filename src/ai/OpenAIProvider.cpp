#include "ai/OpenAIProvider.h"

#include "ai/RemoteReply.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject message(const QString &role, const QString &content)
{
    return QJsonObject { { QStringLiteral("role"), role }, { QStringLiteral("content"), content } };
}

} // namespace

AIHttpClient::Headers OpenAIProvider::headers() const
{
    return {
        { "Content-Type", "application/json" },
        { "Authorization", "Bearer " + config().apiKey.toUtf8() },
    };
}

QJsonObject OpenAIProvider::generateBody(const AIRequest &request) const
{
    return QJsonObject {
        { QStringLiteral("model"), config().model },
        { QStringLiteral("max_tokens"), 4096 },
        { QStringLiteral("response_format"),
            QJsonObject { { QStringLiteral("type"), QStringLiteral("json_object") } } },
        { QStringLiteral("messages"),
            QJsonArray {
                message(QStringLiteral("system"), request.systemPrompt()),
                message(QStringLiteral("user"), request.userPrompt()),
            } },
    };
}

QJsonObject OpenAIProvider::chatBody(const QList<ChatMessage> &messages, const QString &mapContext) const
{
    QJsonArray conversation { message(QStringLiteral("system"), AIRequest::chatSystemPrompt() + mapContext) };
    for (const ChatMessage &m : messages)
        conversation.append(message(enumToText(m.role), m.content));
    return QJsonObject {
        { QStringLiteral("model"), config().model },
        { QStringLiteral("max_tokens"), 2048 },
        { QStringLiteral("messages"), conversation },
    };
}

QString OpenAIProvider::extractText(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue choices = document.object().value(QLatin1String("choices"));
    if (document.isObject() && choices.isArray() && !choices.toArray().isEmpty()) {
        const QJsonValue message = choices.toArray().first().toObject().value(QLatin1String("message"));
        const QJsonValue content = message.toObject().value(QLatin1String("content"));
        if (message.isObject() && content.isString())
            return content.toString();
    }
    return RemoteReply::utf8OrEmpty(body);
}

AIOutcome<AITreeNode> OpenAIProvider::parseTree(const QString &text)
{
    return AITreeNode::fromJson(RemoteReply::stripFences(text).toUtf8());
}
