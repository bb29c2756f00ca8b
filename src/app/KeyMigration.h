#pragma once

class SettingsStore;

// Moves API keys still kept in the old settings into the desktop keyring, once at start-up.
// A key that can't be moved stays where it was; the failure is logged without the key.
namespace KeyMigration {

void migrateFromSettings(SettingsStore &settings);

} // namespace KeyMigration
