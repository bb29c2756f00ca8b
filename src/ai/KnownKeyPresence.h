#pragma once

#include "ai/KeyStore.h"

// What this program last learned of whether each key is stored in the keyring: from the
// keyring's answers when asked (the labels ask each time they show) and from its own writes and
// removals. A request for a key known to be absent then asks the keyring nothing, as the labels
// said. Another program's change is learned at the next question. What changes is announced
// (KeyPresenceChanges). Used from the application's thread only.
namespace KnownKeyPresence {

// Unknown until something was learned.
KeyStore::Presence of(const QString &service, const QString &account);

// The moment a question to the keyring is asked, to hand to learnAnswer with its answer.
quint64 now();
// The keyring's answer to a question asked at askedAt; an answer that a write or removal of the
// same key ended after it was asked may be out of date, and teaches nothing.
void learnAnswer(const QString &service, const QString &account, KeyStore::Presence presence, quint64 askedAt);
// A write (stored) or removal (absent) the keyring confirmed.
void learnWrite(const QString &service, const QString &account, KeyStore::Presence presence);

} // namespace KnownKeyPresence
