#pragma once

#include "ai/KeyStore.h"

#include <QHash>

#include <utility>

// A key store that keeps keys in this object only: for tests, and wherever nothing may be
// written. failNext makes the next save or removal fail, as a locked keyring would.
class InMemoryKeyStore : public KeyStore
{
public:
    QString load(const QString &account) const override { return m_keys.value(account); }
    Result save(const QString &account, const QString &key) override
    {
        if (const std::optional<Result> refused = refusal(key))
            return *refused;
        if (takeFailure())
            return Result::failure(QStringLiteral("The keyring is not available."));
        if (key.isEmpty())
            m_keys.remove(account);
        else
            m_keys.insert(account, key);
        return Result::success();
    }
    Result remove(const QString &account) override
    {
        if (takeFailure())
            return Result::failure(QStringLiteral("The keyring is not available."));
        m_keys.remove(account);
        return Result::success();
    }

    bool failNext = false;

private:
    bool takeFailure() { return std::exchange(failNext, false); }

    QHash<QString, QString> m_keys;
};
