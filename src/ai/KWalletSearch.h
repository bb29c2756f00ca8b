#pragma once

#include <QString>

#include <functional>
#include <optional>

// Asks KWallet (org.kde.KWallet at service / path on the session bus) whether the network wallet
// holds an entry named key in folder. "keyDoesNotExist" looks at the wallet's file without
// opening the wallet, so it never asks the user for the wallet's password. It returns at once;
// done gets true or false when kwalletd answers, or nothing when it is not there or its answer is
// an error.
namespace KWalletSearch {

void start(const QString &service, const QString &path, const QString &folder, const QString &key,
    std::function<void(std::optional<bool> found)> done);

} // namespace KWalletSearch
