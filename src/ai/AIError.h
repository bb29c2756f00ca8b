#pragma once

#include "ai/AIProviderError.h"

#include <QString>

#include <optional>

// Any failure of an AI request: one of the back ends' own errors, or a failure of the HTTP
// client or the JSON layer passed through unchanged, a key the keyring did not give, or the
// request's task being cancelled.
// Its description is what the error line and the chat show.
class AIError
{
public:
    enum class Kind {
        provider, // an AIProviderError
        network, // the HTTP client's own failure
        json, // the JSON layer's failure to read or write a tree
        keyring, // the key could not be read from the keyring, so nothing was sent
        taskCancelled // the request was cancelled before it produced an answer
    };

    AIError(AIProviderError error); // implicit: a back end's error is a failure as it is
    static AIError network(const QString &description);
    static AIError json(const QString &description);
    static AIError keyring(const QString &description);
    static AIError taskCancelled();

    Kind kind() const { return m_kind; }
    // The back end's error when kind() is provider.
    const std::optional<AIProviderError> &providerError() const { return m_providerError; }
    bool isProviderError(AIProviderError::Case c) const { return m_providerError && m_providerError->kind() == c; }
    QString description() const;

    friend bool operator==(const AIError &, const AIError &) = default;

private:
    AIError(Kind kind, QString description)
        : m_kind(kind)
        , m_description(std::move(description))
    {
    }

    Kind m_kind;
    std::optional<AIProviderError> m_providerError;
    QString m_description;
};
