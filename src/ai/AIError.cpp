#include "ai/AIError.h"

AIError::AIError(AIProviderError error)
    : m_kind(Kind::provider)
    , m_providerError(std::move(error))
{
}

AIError AIError::network(const QString &description)
{
    return { Kind::network, description };
}

AIError AIError::json(const QString &description)
{
    return { Kind::json, description };
}

AIError AIError::taskCancelled()
{
    return { Kind::taskCancelled, QStringLiteral("The request was cancelled.") };
}

QString AIError::description() const
{
    return m_providerError ? m_providerError->message() : m_description;
}
