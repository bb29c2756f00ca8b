#pragma once

#include "ai/KeyStore.h"

// The key store of a system without a keyring: nothing is stored, every save and removal
// reports that, and every load gives no key. Never a plain-text fallback.
class UnavailableKeyStore : public KeyStore
{
public:
    QString load(const QString &account) const override;
    Result save(const QString &account, const QString &key) override;
    Result remove(const QString &account) override;
};
