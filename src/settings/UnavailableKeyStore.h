#pragma once

#include "ai/KeyStore.h"

// The key store of a system without a keyring: nothing is stored, every save reports that, and
// every read and question finds no key. Never a plain-text fallback.
class UnavailableKeyStore : public KeyStore
{
public:
    void startRead(const QString &account, ReadDone done) const override;
    void startSave(const QString &account, const QString &key, Done done) override;
    void startRemove(const QString &account, Done done) override;
    void startPresence(const QString &account, PresenceDone done) const override;
};
