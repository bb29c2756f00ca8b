#pragma once

#include "ai/StoreEntry.h"

#include <QMap>

// Reads or removes the Secret Service's item with these attributes (the ones QtKeychain gives the
// items it writes as text), over the Secret Service's own D-Bus interface. Used for the store
// QtKeychain did not choose this run, which it cannot reach itself.
//
// A locked item is unlocked first, which may show the keyring's password prompt (refused when the
// user dismisses it); where there is no item nothing is unlocked. A removal where no Secret
// Service answers at all is done: a key cannot be there. Both return at once.
namespace SecretServiceEntry {

void read(const QMap<QString, QString> &attributes, StoreEntry::Done done);
void remove(const QMap<QString, QString> &attributes, StoreEntry::Done done);

} // namespace SecretServiceEntry
