/*
 * Builds the headers and JSON bodies for the Claude messages API and reads its replies.
 * generateBody sends one user message under the request's system prompt, and chatBody sends the
 * whole conversation under the chat system prompt with the map context appended. extractText takes
 * the text out of a raw reply body, and parseTree turns that text into a tree. The header hands
 * both to RemoteProvider through reading().
 */
#include "ai/ClaudeProvider.h"

#include "ai/RemoteReply.h"

#include <QJsonArray>
#include <QJsonDocument>

AIHttpClient::Headers ClaudeProvider::headers() const
{
    // The key goes out as UTF-8 in x-api-key.
    return {
        { "content-type", "application/json" },
        { "x-api-key", config().apiKey.toUtf8() },
        { "anthropic-version", "2023-06-01" },
    };
}

QJsonObject ClaudeProvider::generateBody(const AIRequest &request) const
{
    // One user turn, capped at 2500 tokens; a reply cut at that cap is flagged by extractText.
    return QJsonObject {
        { QStringLiteral("model"), config().model },
        { QStringLiteral("max_tokens"), 2500 },
        { QStringLiteral("system"), request.systemPrompt() },
        { QStringLiteral("messages"),
            QJsonArray { QJsonObject {
                { QStringLiteral("role"), QStringLiteral("user") },
                { QStringLiteral("content"), request.userPrompt() },
            } } },
    };
}

QJsonObject ClaudeProvider::chatBody(const QList<ChatMessage> &messages, const QString &mapContext) const
{
    QJsonArray conversation;
    // Message order is kept, and each role becomes "user" or "assistant" through its EnumTexts.
    for (const ChatMessage &m : messages)
        conversation.append(QJsonObject {
            { QStringLiteral("role"), enumToText(m.role) },
            { QStringLiteral("content"), m.content },
        });
    // mapContext is joined to the chat system prompt as it is, with nothing between them.
    return QJsonObject {
        { QStringLiteral("model"), config().model },
        { QStringLiteral("max_tokens"), 8192 },
        { QStringLiteral("system"), AIRequest::chatSystemPrompt() + mapContext },
        { QStringLiteral("messages"), conversation },
    };
}

AIOutcome<RemoteReply::Text> ClaudeProvider::extractText(const QByteArray &body)
{
    // A body that is not JSON, or has no "content" array (an error page, say), is passed on as raw
    // text.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue content = document.object().value(QLatin1String("content"));
    if (!document.isObject() || !content.isArray())
        return RemoteReply::Text { RemoteReply::utf8OrEmpty(body) };
    const QString stop = document.object().value(QLatin1String("stop_reason")).toString();
    // Only the first content block is read. An empty array gives an undefined value here, so text
    // is "" and falls through to noReplyText.
    const QString text = content.toArray().at(0).toObject().value(QLatin1String("text")).toString();
    // An empty text with stop_reason "refusal" counts as a refusal carrying no message.
    if (text.isEmpty() && stop == QLatin1String("refusal"))
        return AIProviderError::refused(QString());
    if (text.isEmpty())
        return AIProviderError::noReplyText();
    return RemoteReply::Text { text, stop == QLatin1String("max_tokens") };
}

AIOutcome<AITreeNode> ClaudeProvider::parseTree(const QString &text)
{
    AIOutcome<AITreeNode> tree = AITreeNode::fromJson(RemoteReply::stripFences(text).toUtf8());
    if (tree.ok())
        return tree;
    // The message shows the unstripped reply's first 200 characters.
    return AIProviderError::invalidResponse(AIProviderError::firstCharacters(text, 200));
}
