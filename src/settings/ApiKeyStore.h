#pragma once

#include <QString>

// Where the settings window keeps the user's API keys, by account name. Loading never fails: a
// key that can't be read is the empty text. Saving and removing say whether they worked, so the
// window can show a failure next to the field; a key is never kept anywhere else instead.
class ApiKeyStore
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

    virtual ~ApiKeyStore() = default;

    // The stored key, or "" when there is none or it can't be read.
    virtual QString load(const QString &account) const = 0;
    // Stores the key as given, replacing an earlier one; an empty key removes it.
    virtual Result save(const QString &account, const QString &key) = 0;
    // Removes the account's key; removing a key that isn't there succeeds.
    virtual Result remove(const QString &account) = 0;
};
