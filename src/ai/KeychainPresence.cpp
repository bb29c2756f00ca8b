#include "ai/KeychainPresence.h"

#include "ai/KWalletSearch.h"
#include "ai/KeychainBackend.h"
#include "ai/SecretServiceSearch.h"

#include <memory>

namespace KeychainPresence {

namespace {

// The stores' answers as they come in.
struct Asking
{
    qsizetype waiting = 0;
    bool stored = false;
    bool absent = false;
    bool inSecretService = false;
    std::function<void(const Answer &)> done;

    void told(KeychainBackend::Store::Kind store, std::optional<bool> found)
    {
        if (found) {
            (*found ? stored : absent) = true;
            inSecretService = inSecretService || (*found && store == KeychainBackend::Store::Kind::secretService);
        }
        if (--waiting > 0)
            return;
        const KeyStore::Presence presence = stored ? KeyStore::Presence::stored
            : absent                               ? KeyStore::Presence::absent
                                                   : KeyStore::Presence::unknown;
        done({ presence, inSecretService });
    }
};

} // namespace

void start(const QString &service, const QString &account, std::function<void(const Answer &)> done)
{
    const QList<KeychainBackend::Store> stores = KeychainBackend::possibleStores();
    if (stores.isEmpty())
        return done({});
    auto asking = std::make_shared<Asking>();
    asking->waiting = stores.size();
    asking->done = std::move(done);
    for (const KeychainBackend::Store &store : stores) {
        const auto told = [asking, kind = store.kind](std::optional<bool> found) { asking->told(kind, found); };
        switch (store.kind) {
        case KeychainBackend::Store::Kind::secretService:
            SecretServiceSearch::start(
                { { QStringLiteral("user"), account }, { QStringLiteral("server"), service } }, told);
            break;
        case KeychainBackend::Store::Kind::kwallet:
            KWalletSearch::start(store.walletService, store.walletPath, service, account, told);
            break;
        }
    }
}

} // namespace KeychainPresence
