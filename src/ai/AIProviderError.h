#pragma once

#include <QString>

// The errors the AI back ends raise themselves, each with the message every view shows for it.
class AIProviderError
{
public:
    enum class Case { networkError, invalidResponse, rateLimited, authenticationFailed, noAPIKey, cancelled };

    // The response was not an HTTP response, or the on-device model failed; the description
    // is the underlying error's own.
    static AIProviderError networkError(const QString &underlyingDescription);
    // A reply that can't be used; the message shows the first 100 user-perceived characters.
    static AIProviderError invalidResponse(const QString &raw);
    static AIProviderError rateLimited();
    static AIProviderError authenticationFailed();
    static AIProviderError noAPIKey();
    static AIProviderError cancelled();

    Case kind() const { return m_case; }
    // The underlying description (networkError) or the raw reply (invalidResponse); else empty.
    const QString &payload() const { return m_payload; }
    QString message() const;

    // The first `count` user-perceived characters (grapheme clusters) of text.
    static QString firstCharacters(const QString &text, qsizetype count);

    friend bool operator==(const AIProviderError &, const AIProviderError &) = default;

private:
    AIProviderError(Case c, QString payload)
        : m_case(c)
        , m_payload(std::move(payload))
    {
    }

    Case m_case;
    QString m_payload;
};
