/*
 * Adapts a text-only language session to the back-end interface. A request or chat is flattened
 * into a single prompt text and sent through the session; the reply is then turned into a tree, or
 * passed back as text. Failures of the session or of parsing go through mapFailure. It shows a
 * fixed setup instruction when the message suggests the model is off, and passes other messages on
 * as network errors. A request cancelled before it is sent never reaches the session.
 */
#include "ai/AppleFoundationProvider.h"

#include "ai/AIFutures.h"

QString AppleFoundationProvider::failedRequestText()
{
    return QStringLiteral("Apple Intelligence is not enabled. Go to System Settings \u2192 Apple Intelligence & Siri "
                          "\u2192 turn ON Apple Intelligence. Then try again, or switch to Claude/OpenAI in Settings "
                          "\u2192 AI.");
}

QString AppleFoundationProvider::failedChatText()
{
    return QStringLiteral("Apple Intelligence is not enabled. Go to System Settings \u2192 Apple Intelligence & Siri "
                          "\u2192 turn ON Apple Intelligence.");
}

QString AppleFoundationProvider::requestPrompt(const AIRequest &request)
{
    // System and user prompts are joined into one text, with a labelled separator between them.
    return request.systemPrompt() + QStringLiteral("\n\nUser request:\n") + request.userPrompt();
}

QString AppleFoundationProvider::chatPrompt(const QList<ChatMessage> &messages, const QString &mapContext)
{
    // The map context follows the chat system prompt directly. The transcript follows as User: and
    // Assistant: lines, ending with an open Assistant: line for the model to continue.
    QString prompt = AIRequest::chatSystemPrompt() + mapContext + QStringLiteral("\n\n");
    for (const ChatMessage &m : messages)
        prompt += (m.role == ChatRole::user ? QStringLiteral("User") : QStringLiteral("Assistant"))
            + QStringLiteral(": ") + m.content + QLatin1Char('\n');
    return prompt + QStringLiteral("Assistant:");
}

AIOutcome<AITreeNode> AppleFoundationProvider::parseResponse(const QString &text)
{
    QString json = text.trimmed();
    // In a fenced reply, each line starting with three backticks is dropped, including an opening
    // line that carries a language tag.
    if (json.startsWith(QLatin1String("```"))) {
        QStringList kept;
        for (const QString &line : json.split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("```")))
                kept.append(line);
        json = kept.join(QLatin1Char('\n'));
    }
    // Only the span from the first { to the last } is kept, which drops prose around the object.
    // Without such a span, the text is parsed as it is.
    const qsizetype open = json.indexOf(QLatin1Char('{'));
    const qsizetype close = json.lastIndexOf(QLatin1Char('}'));
    if (open >= 0 && close > open)
        json = json.mid(open, close - open + 1);
    return AITreeNode::fromJson(json.toUtf8());
}

AIProviderError AppleFoundationProvider::mapFailure(const QString &description, const QString &instruction)
{
    // Case matters: "Intelligence" with a capital letter does not count.
    const bool modelOff = description.contains(QLatin1String("not available"))
        || description.contains(QLatin1String("not enabled")) || description.contains(QLatin1String("intelligence"));
    // A message containing "not enabled" yields the instruction text as an invalid-response error;
    // a message without any of the three phrases passes through as a network error.
    return modelOff ? AIProviderError::invalidResponse(instruction) : AIProviderError::networkError(description);
}

QFuture<AIOutcome<AIResponse>> AppleFoundationProvider::generate(
    const AIRequest &request, const AICancellation &cancel) const
{
    // Cancellation is checked only here; the token is not passed to the session, so a reply
    // already requested still arrives.
    if (cancel.isCancelled())
        return AIFutures::ready<AIResponse>(AIError::taskCancelled());
    return m_session->respond(requestPrompt(request), {})
        .then(QtFuture::Launch::Async, [](AIOutcome<QString> reply) -> AIOutcome<AIResponse> {
            if (!reply.ok())
                return mapFailure(reply.error().description(), failedRequestText());
            AIOutcome<AITreeNode> tree = parseResponse(reply.value());
            if (!tree.ok())
                return mapFailure(tree.error().description(), failedRequestText());
            // The full reply text is kept, not the trimmed JSON that was parsed.
            return AIResponse { tree.takeValue(), reply.value() };
        });
}

QFuture<AIOutcome<QString>> AppleFoundationProvider::chat(
    const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const
{
    if (cancel.isCancelled())
        return AIFutures::ready<QString>(AIError::taskCancelled());
    return m_session->respond(chatPrompt(messages, mapContext), {})
        .then([](AIOutcome<QString> reply) -> AIOutcome<QString> {
            if (!reply.ok())
                return mapFailure(reply.error().description(), failedChatText());
            return reply.value();
        });
}
