/*
 * Builds the request bodies and headers for the OpenAI chat-completions API and reads its replies.
 * generateBody asks for a JSON object from the system and user prompts. chatBody sends the chat
 * system prompt followed by every message with its role. extractText and parseTree are plain
 * functions that RemoteProvider runs on a worker thread to take the text and then the tree out of
 * a 200 reply.
 */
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
    // RemoteProvider::refusal runs before send builds these headers, so an empty key or one with
    // control characters never reaches them.
    return {
        { "Content-Type", "application/json" },
        { "Authorization", "Bearer " + config().apiKey.toUtf8() },
    };
}

QJsonObject OpenAIProvider::generateBody(const AIRequest &request) const
{
    // The json_object response format makes the model answer with an object, which parseTree then
    // reads as a tree. Replies are capped at 4096 tokens.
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
    // The map context is appended straight onto the chat system prompt, with no separator between
    // them.
    QJsonArray conversation { message(QStringLiteral("system"), AIRequest::chatSystemPrompt() + mapContext) };
    for (const ChatMessage &m : messages)
        conversation.append(message(enumToText(m.role), m.content));
    // Chat replies are capped at 2048 tokens, half the generate limit.
    return QJsonObject {
        { QStringLiteral("model"), config().model },
        { QStringLiteral("max_tokens"), 2048 },
        { QStringLiteral("messages"), conversation },
    };
}

AIOutcome<RemoteReply::Text> OpenAIProvider::extractText(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue choices = document.object().value(QLatin1String("choices"));
    // A body that isn't JSON with a "choices" array is passed on as its text, or as "" when it
    // isn't UTF-8.
    if (!document.isObject() || !choices.isArray())
        return RemoteReply::Text { RemoteReply::utf8OrEmpty(body) };
    // Only the first choice is read. An empty array yields an empty object, so content is "" and
    // the reply fails as having no text.
    const QJsonObject choice = choices.toArray().at(0).toObject();
    const QJsonObject message = choice.value(QLatin1String("message")).toObject();
    const QString content = message.value(QLatin1String("content")).toString();
    const QJsonValue refusal = message.value(QLatin1String("refusal"));
    // A refusal counts only when there is no content. Its text is collapsed onto one line.
    if (content.isEmpty() && refusal.isString())
        return AIProviderError::refused(refusal.toString().simplified());
    if (content.isEmpty())
        return AIProviderError::noReplyText();
    // The cut flag is set only when finish_reason is exactly "length". generate uses it to report
    // a cut reply, and chat uses it to append the cut mark.
    return RemoteReply::Text { content,
        choice.value(QLatin1String("finish_reason")).toString() == QLatin1String("length") };
}

AIOutcome<AITreeNode> OpenAIProvider::parseTree(const QString &text)
{
    return AITreeNode::fromJson(RemoteReply::stripFences(text).toUtf8());
}
