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

AIProviderError AIProviderError::serviceError(int status, const QString &serviceMessage)
{
    return { Case::serviceError, serviceMessage, status };
}

AIProviderError AIProviderError::noReplyText()
{
    return { Case::noReplyText, {} };
}

AIProviderError AIProviderError::refused(const QString &words)
{
    return { Case::refused, words };
}

AIProviderError AIProviderError::replyCutShort()
{
    return { Case::replyCutShort, {} };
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
    case Case::serviceError:
        return QStringLiteral("HTTP %1").arg(m_status)
            + (m_payload.isEmpty() ? QString() : QStringLiteral(": ") + ErrorText::bounded(m_payload));
    case Case::noReplyText:
        return QStringLiteral("The AI reply held no text.");
    case Case::refused:
        return QStringLiteral("The AI declined to answer")
            + (m_payload.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + ErrorText::bounded(m_payload));
    case Case::replyCutShort:
        return QStringLiteral("The AI reply was cut short at its length limit.");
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
