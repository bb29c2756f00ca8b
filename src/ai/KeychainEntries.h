#pragma once

#include "ai/KeychainBackend.h"
#include "ai/StoreEntry.h"

#include <QMap>

// An account's key in each store QtKeychain may keep it in (KeychainBackend), reached directly,
// as QtKeychain itself reaches only the one store it chose this run: an entry QtKeychain wrote
// in a run that chose the other store is read or removed here.
namespace KeychainEntries {

// The attributes QtKeychain gives a Secret Service item: "user" the account, "server" the service.
QMap<QString, QString> secretServiceAttributes(const QString &service, const QString &account);

void read(const KeychainBackend::Store &store, const QString &service, const QString &account, StoreEntry::Done done);
// Removes the account's entry from every store, one after another; done gets the first outcome
// that was not done, or done.
void removeFromEvery(const QString &service, const QString &account, StoreEntry::Done done);

} // namespace KeychainEntries
