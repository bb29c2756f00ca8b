#include "ai/AIProviderError.h"

#include "ai/ErrorText.h"

#include <QTextBoundaryFinder>

AIProviderError AIProviderError::networkError(const QString &underlyingDescription)
{
    return { Case::networkError, underlyingDescription };
}

AIProviderError AIProviderError::invalidResponse(const QString &raw)
{
    return { Case::invalidResponse, raw };
}

AIProviderError AIProviderError::rateLimited()
{
    return { Case::rateLimited, {} };
}

AIProviderError AIProviderError::authenticationFailed()
{
    return { Case::authenticationFailed, {} };
}

AIProviderError AIProviderError::noAPIKey()
{
    return { Case::noAPIKey, {} };
}

AIProviderError AIProviderError::cancelled()
{
    return { Case::cancelled, {} };
}

QString AIProviderError::message() const
{
    switch (m_case) {
    case Case::networkError:
        return QStringLiteral("Network error: ") + ErrorText::bounded(m_payload);
    case Case::invalidResponse:
        // Its first 100 user-perceived characters, and within the bound of every error text
        // in code units: one letter with a million combining marks is one character.
        return QStringLiteral("Could not parse AI response: ")
            + ErrorText::prefix(m_payload, 100, ErrorText::maximumLength);
    case Case::rateLimited:
        return QStringLiteral("Rate limited \u2014 try again shortly");
    case Case::authenticationFailed:
        return QStringLiteral("Invalid API key");
    case Case::noAPIKey:
        return QStringLiteral("No API key configured. Set it in Settings > AI.");
    case Case::cancelled:
        return QStringLiteral("Request cancelled");
    }
    return {};
}

QString AIProviderError::firstCharacters(const QString &text, qsizetype count)
{
    // A cut inside a cluster would split an emoji, a flag or a letter from its accent. The
    // boundaries are looked for in a window at the front, widened while it is too short, so a
    // reply of many megabytes costs no more than its first few hundred characters.
    if (text.size() <= count)
        return text;
    for (qsizetype window = count * 8 + 16;; window *= 2) {
        const bool whole = window >= text.size();
        const QString front = whole ? text : text.left(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, front);
        qsizetype taken = 0;
        qsizetype end = 0;
        while (taken < count) {
            end = finder.toNextBoundary();
            // The window's own end is no boundary of the text unless the window is all of it.
            if (end < 0 || (!whole && end >= front.size()))
                break;
            ++taken;
        }
        if (taken == count)
            return text.left(end);
        if (whole)
            return text;
    }
}
