#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

// Where the user's API keys are kept, by account name. Loading never fails: a key that can't
// be read is the empty text, which callers treat as no key. Saving and removing say whether
// they worked, so a failure can be shown; a key is never kept anywhere else instead.
class KeyStore
{
public:
    // The outcome of a save or a removal; error is a sentence for the user when !ok.
    struct Result
    {
        bool ok = true;
        QString error;

        static Result success() { return {}; }
        static Result failure(const QString &error) { return { false, error }; }
    };

    static QString claudeAccount() { return QStringLiteral("ai_claude_key"); }
    static QString openAIAccount() { return QStringLiteral("ai_openai_key"); }

    virtual ~KeyStore() = default;

    // The stored key, or "" when there is none or it can't be read.
    virtual QString load(const QString &account) const = 0;
    // Stores the key, replacing an earlier one; an empty key removes it. A key holding a line
    // break or another control character is refused (it could end a request header early or
    // cut it short).
    virtual Result save(const QString &account, const QString &key) = 0;
    // Removes the account's key; removing a key that isn't there succeeds.
    virtual Result remove(const QString &account) = 0;

    // The answer to a save started with startSave, given exactly once.
    using Done = std::function<void(const Result &)>;
    // Stores the key as save does, without waiting for the store: done gets the result once the
    // store has answered, which may be much later (a keyring asking the user for its password).
    // A store that answers at once answers before this returns.
    virtual void startSave(const QString &account, const QString &key, Done done) { done(save(account, key)); }

    // The refusal every store gives for a key that can't go into a request header, or nothing:
    // one with a line break, or with any other control character (C0, DEL or C1).
    static std::optional<Result> refusal(const QString &key)
    {
        const auto isLineBreak = [](QChar c) {
            return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029)
                || c == QChar(0x85);
        };
        const auto isControl
            = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
        if (std::any_of(key.cbegin(), key.cend(), isLineBreak))
            return Result::failure(QStringLiteral("The API key must be on one line."));
        if (std::any_of(key.cbegin(), key.cend(), isControl))
            return Result::failure(QStringLiteral("The API key must not hold control characters."));
        return std::nullopt;
    }
};
