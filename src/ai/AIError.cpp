#include "ai/AIError.h"

#include "ai/ErrorText.h"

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

AIError AIError::keyring(const QString &description)
{
    return { Kind::keyring, description };
}

AIError AIError::taskCancelled()
{
    return { Kind::taskCancelled, QStringLiteral("The request was cancelled.") };
}

// Texts from elsewhere (a library's or a server's words) are cut to what an error line can show.
QString AIError::description() const
{
    return m_providerError ? m_providerError->message() : ErrorText::bounded(m_description);
}
