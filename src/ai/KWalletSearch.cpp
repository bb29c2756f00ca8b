#include "ai/KWalletSearch.h"

#include "ai/KWalletCall.h"

namespace KWalletSearch {

void start(const QString &service, const QString &path, const QString &folder, const QString &key,
    std::function<void(std::optional<bool>)> done)
{
    // The wallet QtKeychain opens is the network wallet; its name is asked first.
    KWalletCall::ask<QString>(service, path, QStringLiteral("networkWallet"), {},
        [service, path, folder, key, done = std::move(done)](std::optional<QString> wallet) {
            if (!wallet)
                return done(std::nullopt);
            KWalletCall::ask<bool>(service, path, QStringLiteral("keyDoesNotExist"), { *wallet, folder, key },
                [done](std::optional<bool> missing) { done(missing ? std::optional<bool>(!*missing) : std::nullopt); });
        });
}

} // namespace KWalletSearch
