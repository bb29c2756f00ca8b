#pragma once

#include <QString>

// The errors the AI back ends raise themselves, each with the message every view shows for it.
class AIProviderError
{
public:
    enum class Case {
        networkError,
        invalidResponse,
        rateLimited,
        authenticationFailed,
        noAPIKey,
        cancelled,
        serviceError, // an error status, told in the service's own words
        noReplyText, // a reply the service sent with no text in it
        refused, // a reply in which the model declined to answer
        replyCutShort // a reply the service stopped at its token limit, too short to use
    };

    // The response was not an HTTP response, or the on-device model failed; the description
    // is the underlying error's own.
    static AIProviderError networkError(const QString &underlyingDescription);
    // A reply that can't be used; the message shows the first 100 user-perceived characters.
    static AIProviderError invalidResponse(const QString &raw);
    static AIProviderError rateLimited();
    static AIProviderError authenticationFailed();
    static AIProviderError noAPIKey();
    static AIProviderError cancelled();
    // "HTTP <status>: <what the service said>", or "HTTP <status>" when it said nothing.
    static AIProviderError serviceError(int status, const QString &serviceMessage);
    static AIProviderError noReplyText();
    // The model's own words when it gave any; else empty.
    static AIProviderError refused(const QString &words);
    static AIProviderError replyCutShort();

    Case kind() const { return m_case; }
    // The underlying description (networkError), the raw reply (invalidResponse), the service's
    // message (serviceError) or the model's words (refused); else empty.
    const QString &payload() const { return m_payload; }
    // The HTTP status of a serviceError; else 0.
    int status() const { return m_status; }
    QString message() const;

    // The first `count` user-perceived characters (grapheme clusters) of text.
    static QString firstCharacters(const QString &text, qsizetype count);

    friend bool operator==(const AIProviderError &, const AIProviderError &) = default;

private:
    AIProviderError(Case c, QString payload, int status = 0)
        : m_case(c)
        , m_payload(std::move(payload))
        , m_status(status)
    {
    }

    Case m_case;
    QString m_payload;
    int m_status;
};
