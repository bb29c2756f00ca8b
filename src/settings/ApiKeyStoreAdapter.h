#pragma once

#include "settings/ApiKeyStore.h"

// Lets the settings window use any key store with the same three operations (load, save and
// remove by account, the last two giving a result with ok and error), without copying keys.
template <typename Store> class ApiKeyStoreAdapter : public ApiKeyStore
{
public:
    explicit ApiKeyStoreAdapter(Store &store)
        : m_store(store)
    {
    }

    QString load(const QString &account) const override { return m_store.load(account); }
    Result save(const QString &account, const QString &key) override { return convert(m_store.save(account, key)); }
    Result remove(const QString &account) override { return convert(m_store.remove(account)); }

private:
    template <typename Outcome> static Result convert(const Outcome &outcome)
    {
        return outcome.ok ? Result::success() : Result::failure(outcome.error);
    }

    Store &m_store;
};
