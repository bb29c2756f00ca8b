/*
 * Reads and removes an account's key in one given store by handing it to the Secret Service or
 * KWallet helper that matches the store's kind. Removal from every store chains those removals one
 * after another. The store list sits in a shared_ptr that each callback captures, so it lives
 * until the last removal answers, and each step takes the front store off it.
 */
#include "ai/KeychainEntries.h"

#include "ai/KWalletEntry.h"
#include "ai/SecretServiceEntry.h"

#include <memory>

namespace KeychainEntries {

namespace {

using Stores = QList<KeychainBackend::Store>;

// A KWallet store carries its own D-Bus service and path, so kwalletd and kwalletd5 are reached by
// the same call.
void remove(const KeychainBackend::Store &store, const QString &service, const QString &account, StoreEntry::Done done)
{
    switch (store.kind) {
    case KeychainBackend::Store::Kind::secretService:
        return SecretServiceEntry::remove(secretServiceAttributes(service, account), std::move(done));
    case KeychainBackend::Store::Kind::kwallet:
        // QtKeychain's entry: in the folder named after the service, which also names the application.
        return KWalletEntry::remove(store.walletService, store.walletPath, service, account, std::move(done));
    }
}

void removeFromEach(
    std::shared_ptr<Stores> stores, const QString &service, const QString &account, StoreEntry::Done done)
{
    // The chain ends with removed() only once the list is empty, which also covers a list that
    // started empty.
    if (stores->isEmpty())
        return done(StoreEntry::removed());
    remove(stores->takeFirst(), service, account, [stores, service, account, done](const StoreEntry &removed) {
        // The first removal that was not done ends the chain, and the stores after it are not
        // touched.
        if (removed.status != StoreEntry::Status::done)
            return done(removed);
        removeFromEach(stores, service, account, done);
    });
}

} // namespace

// For service S and account A this gives user = A and server = S, the same map for reads, removals
// and presence searches.
QMap<QString, QString> secretServiceAttributes(const QString &service, const QString &account)
{
    return { { QStringLiteral("user"), account }, { QStringLiteral("server"), service } };
}

void read(const KeychainBackend::Store &store, const QString &service, const QString &account, StoreEntry::Done done)
{
    switch (store.kind) {
    case KeychainBackend::Store::Kind::secretService:
        return SecretServiceEntry::read(secretServiceAttributes(service, account), std::move(done));
    case KeychainBackend::Store::Kind::kwallet:
        return KWalletEntry::read(store.walletService, store.walletPath, service, account, std::move(done));
    }
}

void removeFromEvery(const QString &service, const QString &account, StoreEntry::Done done)
{
    // The stores are looked up once, at the start, so the whole chain walks that one list.
    removeFromEach(std::make_shared<Stores>(KeychainBackend::possibleStores()), service, account, std::move(done));
}

} // namespace KeychainEntries
