#pragma once

#include "ai/AIProvider.h"
#include "ai/LanguageModelSession.h"

#include <memory>

// The back end that runs requests on the operating system's on-device language model, through
// one session for all its requests and chats. Failures that say the model is switched off
// become one instruction to the user.
class AppleFoundationProvider : public AIProvider
{
public:
    explicit AppleFoundationProvider(std::shared_ptr<LanguageModelSession> session)
        : m_session(std::move(session))
    {
    }

    static QString failedRequestText();
    static QString failedChatText();

    QString name() const override { return QStringLiteral("Apple (On-Device)"); }
    bool requiresAPIKey() const override { return false; }
    QFuture<AIOutcome<AIResponse>> generate(const AIRequest &request, const AICancellation &cancel) const override;
    QFuture<AIOutcome<QString>> chat(
        const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const override;
    using AIProvider::generate;

    // The system prompt, the joint and the user message.
    static QString requestPrompt(const AIRequest &request);
    // The chat system prompt, the map context, then one "User: "/"Assistant: " line per
    // message and a last "Assistant:".
    static QString chatPrompt(const QList<ChatMessage> &messages, const QString &mapContext);
    // The tree in a reply: fences removed, cut to the span from the first "{" to the last "}".
    static AIOutcome<AITreeNode> parseResponse(const QString &text);
    // A failure turned into the back end's error: the instruction when the description says
    // the model is off, else a network error with that description.
    static AIProviderError mapFailure(const QString &description, const QString &instruction);

private:
    std::shared_ptr<LanguageModelSession> m_session;
};
