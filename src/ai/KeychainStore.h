#pragma once

#include "ai/KeyStore.h"

// API keys in the desktop's keyring (the Secret Service, through QtKeychain): one item per
// account under the application's reverse-domain id as service. There is no fallback: when no
// keyring answers, a load gives "" and a save or removal reports the failure; a key is never
// written anywhere else.
//
// The keyring answers asynchronously; each call but startSave waits for its answer, with a
// bound, while the calling thread's events run (user input excluded). Use it from the
// application's thread.
class KeychainStore : public KeyStore
{
public:
    static QString defaultService() { return QStringLiteral("app.corvanta.Corvanta"); }

    explicit KeychainStore(QString service = defaultService(), int timeoutMs = 15000);

    // The store of the application's own service.
    static KeychainStore &shared();

    QString load(const QString &account) const override;
    Result save(const QString &account, const QString &key) override;
    Result remove(const QString &account) override;
    // Answers when the keyring does, with no bound: the keyring may be asking the user.
    void startSave(const QString &account, const QString &key, Done done) override;

private:
    QString m_service;
    int m_timeoutMs;
};
