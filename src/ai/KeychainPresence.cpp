/*
 * Asks every possible store at the same time and folds their answers into one Answer once the last
 * has come in. All the searches' callbacks share one Asking. An answer of true adds its store to
 * holding. An answer of false sets absent. An empty answer, from a store that could not be
 * reached, changes neither.
 */
#include "ai/KeychainPresence.h"

#include "ai/KWalletSearch.h"
#include "ai/KeychainEntries.h"
#include "ai/SecretServiceSearch.h"

#include <memory>

namespace KeychainPresence {

namespace {

// The stores' answers as they come in.
struct Asking
{
    // Counts the answers still due; when it reaches zero the result is built and done is called.
    qsizetype waiting = 0;
    bool absent = false;
    QList<KeychainBackend::Store> holding;
    std::function<void(const Answer &)> done;

    void told(const KeychainBackend::Store &store, std::optional<bool> found)
    {
        if (found && *found)
            holding.append(store);
        // absent stays set once any store has said false, so a later unreachable store cannot undo
        // it.
        absent = absent || (found && !*found);
        if (--waiting > 0)
            return;
        // Example: two stores answer false and nothing, so holding is empty, absent is set, and
        // the result is absent.
        const KeyStore::Presence presence = !holding.isEmpty() ? KeyStore::Presence::stored
            : absent                                           ? KeyStore::Presence::absent
                                                               : KeyStore::Presence::unknown;
        done({ presence, holding });
    }
};

} // namespace

void start(const QString &service, const QString &account, std::function<void(const Answer &)> done)
{
    const QList<KeychainBackend::Store> stores = KeychainBackend::possibleStores();
    // With no store to ask, done gets a default Answer, whose presence is unknown.
    if (stores.isEmpty())
        return done({});
    auto asking = std::make_shared<Asking>();
    // The count is set before any search starts, so a search that answers at once cannot bring
    // waiting to zero while other stores are still to be asked.
    asking->waiting = stores.size();
    asking->done = std::move(done);
    for (const KeychainBackend::Store &store : stores) {
        const auto told = [asking, store](std::optional<bool> found) { asking->told(store, found); };
        switch (store.kind) {
        case KeychainBackend::Store::Kind::secretService:
            SecretServiceSearch::start(KeychainEntries::secretServiceAttributes(service, account), told);
            break;
        case KeychainBackend::Store::Kind::kwallet:
            KWalletSearch::start(store.walletService, store.walletPath, service, account, told);
            break;
        }
    }
}

} // namespace KeychainPresence
