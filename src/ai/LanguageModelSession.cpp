/*
 * Provides the system language model for this platform. isAvailable always answers false, and each
 * session it makes answers every request with an already finished future that carries a network
 * error.
 */
#include "ai/LanguageModelSession.h"

#include "ai/AIFutures.h"

namespace {

// The session of a system without an on-device model.
class UnavailableSession : public LanguageModelSession
{
public:
    QFuture<AIOutcome<QString>> respond(const QString &, const GenerationOptions &) override
    {
        // The future is already finished, so a caller never waits on it.
        return AIFutures::ready<QString>(
            AIError::network(QStringLiteral("The on-device language model is not available on this system.")));
    }
};

} // namespace

bool SystemLanguageModel::isAvailable()
{
    return false;
}

QString SystemLanguageModel::unavailableText()
{
    return QStringLiteral("On-device model unavailable \u2014 using Offline mode");
}

std::shared_ptr<LanguageModelSession> SystemLanguageModel::makeDefaultSession()
{
    return std::make_shared<UnavailableSession>();
}
