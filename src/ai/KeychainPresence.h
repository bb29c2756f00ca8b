#pragma once

#include "ai/KeyStore.h"
#include "ai/KeychainBackend.h"

#include <functional>

// Whether the keyring holds an account's key, asked of every store QtKeychain may have put it in
// (KeychainBackend), so the answer follows the key whichever store QtKeychain chose. Each store
// is asked in a way that never unlocks anything: a Secret Service search for the attributes
// QtKeychain gives an item ("user" the account, "server" the service), which lists locked items
// beside unlocked ones, or KWallet's own answer for the entry QtKeychain writes (folder and
// application both the service, key the account).
//
// Stored when any store holds the key; absent when none does and at least one answered (a store
// that cannot be reached is not where QtKeychain could have written it); unknown when no store
// answered. Returns at once and answers when every store has.
namespace KeychainPresence {

struct Answer
{
    KeyStore::Presence presence = KeyStore::Presence::unknown;
    QList<KeychainBackend::Store> holding; // the stores that hold the key
};

void start(const QString &service, const QString &account, std::function<void(const Answer &)> done);

} // namespace KeychainPresence
