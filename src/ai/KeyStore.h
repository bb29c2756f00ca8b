#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

// Where the user's API keys are kept, by account name. Every call answers through a callback,
// never by waiting: a keyring may take as long as its user takes to answer its password prompt,
// or never answer at all, and the window must take input all the while. A store that answers at
// once (in memory, none at all) answers before the call returns.
//
// A read that failed is not "no key": it says why, and nothing is written because of it. Saving
// and removing say whether they worked, so a failure can be shown; a key is never kept anywhere
// else instead.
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

    // What a read found: the key, no key, or nothing known because the read failed (error is a
    // sentence for the user then).
    struct Read
    {
        enum class Outcome { key, noKey, failed };
        Outcome outcome = Outcome::noKey;
        QString key;
        QString error;

        static Read found(const QString &key) { return { Outcome::key, key, {} }; }
        static Read none() { return {}; }
        static Read failure(const QString &error) { return { Outcome::failed, {}, error }; }
        bool failed() const { return outcome == Outcome::failed; }
    };

    // Whether a key is stored, as far as the store can tell without asking the user anything.
    enum class Presence { stored, absent, unknown };

    using Done = std::function<void(const Result &)>;
    using ReadDone = std::function<void(const Read &)>;
    using PresenceDone = std::function<void(Presence)>;

    static QString claudeAccount() { return QStringLiteral("ai_claude_key"); }
    static QString openAIAccount() { return QStringLiteral("ai_openai_key"); }

    virtual ~KeyStore() = default;

    // Reads the stored key; done gets what was found exactly once. A locked keyring may ask the
    // user for its password first: read only when the key itself is needed.
    virtual void startRead(const QString &account, ReadDone done) const = 0;
    // Stores the key, replacing an earlier one; an empty key removes it. A key holding a line
    // break or another control character is refused (it could end a request header early or cut
    // it short). done gets the result exactly once.
    virtual void startSave(const QString &account, const QString &key, Done done) = 0;
    // Removes the account's key; removing a key that isn't there succeeds.
    virtual void startRemove(const QString &account, Done done) = 0;
    // Says whether a key is stored without unlocking anything, so it never makes the keyring ask
    // for its password: enough to label the providers.
    virtual void startPresence(const QString &account, PresenceDone done) const = 0;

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
