#pragma once

// Moves API keys still kept in the old settings into the keyring, once at start-up. The key
// store implements it; until it exists there is nothing to move.
namespace KeyMigration {

void migrateFromSettings();

} // namespace KeyMigration
