#pragma once

#include "ai/AICancellation.h"
#include "ai/AIOutcome.h"
#include "ai/AIRequest.h"
#include "ai/AIResponse.h"
#include "ai/ChatMessage.h"

#include <QFuture>
#include <QList>
#include <QString>

// An AI back end: answers requests with proposed trees and chat messages with text. A back
// end is built once with all its fields and never changes, so one instance may serve several
// requests at once. Both calls return at once; the future finishes, on whatever thread did
// the work, with the answer or the failure (never without a result).
class AIProvider
{
public:
    virtual ~AIProvider() = default;

    // The display name: "Claude", "OpenAI", "Apple (On-Device)" or "Smart (Offline)".
    virtual QString name() const = 0;
    virtual bool requiresAPIKey() const = 0;

    virtual QFuture<AIOutcome<AIResponse>> generate(const AIRequest &request, const AICancellation &cancel) const = 0;
    // messages oldest first (the user's new one last); mapContext describes the open map.
    // The reply is plain text or a tree as JSON; the caller decides which.
    virtual QFuture<AIOutcome<QString>> chat(
        const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const = 0;

    QFuture<AIOutcome<AIResponse>> generate(const AIRequest &request) const
    {
        return generate(request, AICancellation());
    }
};
