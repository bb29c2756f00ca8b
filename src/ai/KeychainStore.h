#pragma once

#include "ai/KeyStore.h"

// API keys in the desktop's keyring through QtKeychain (the Secret Service, or KWallet on a
// Plasma session where kwalletd answers; KeychainBackend tells which may be used): one item per
// account under the application's reverse-domain id as service. There is no fallback: when no
// keyring answers, a read says it failed and a save or removal reports the failure; a key is
// never written anywhere else.
//
// A read of a key known to be absent (KnownKeyPresence) asks the keyring nothing, and one whose
// presence is not known yet asks first, in a way that unlocks nothing: only a stored key is read.
//
// Where QtKeychain may choose either of two stores (Plasma 5, KeychainBackend), it reaches only
// the one it chose this run; the other is reached directly (KeychainEntries). At most one store
// holds an account's key: a save or removal first removes it from every store, and a key that
// QtKeychain does not find in its store is read from the store that holds it.
//
// Every call returns at once and answers when the keyring does, with no bound of its own: the
// keyring may be asking the user for its password. Use it from the application's thread.
class KeychainStore : public KeyStore
{
public:
    static QString defaultService() { return QStringLiteral("app.corvanta.Corvanta"); }

    explicit KeychainStore(QString service = defaultService());

    // The store of the application's own service.
    static KeychainStore &shared();

    void startRead(const QString &account, ReadDone done) const override;
    void startSave(const QString &account, const QString &key, Done done) override;
    void startRemove(const QString &account, Done done) override;
    // Asks every store QtKeychain may write to, in a way that never prompts (KeychainPresence).
    void startPresence(const QString &account, PresenceDone done) const override;

private:
    QString m_service;
};
