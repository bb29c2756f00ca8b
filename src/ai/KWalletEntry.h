#pragma once

#include "ai/StoreEntry.h"

// Reads or removes an entry of KWallet's network wallet (org.kde.KWallet at service / path on the
// session bus) as QtKeychain writes it: the account's key in the folder named after the service,
// the service also naming the application. Used for the store QtKeychain did not choose this run,
// which it cannot reach itself.
//
// An entry that is not there is answered without opening the wallet; else the wallet is opened,
// which may ask the user for its password (refused when the user dismisses that). A removal from
// a wallet that does not answer at all is done: a key cannot be there. Both return at once.
namespace KWalletEntry {

void read(
    const QString &service, const QString &path, const QString &folder, const QString &key, StoreEntry::Done done);
void remove(
    const QString &service, const QString &path, const QString &folder, const QString &key, StoreEntry::Done done);

} // namespace KWalletEntry
