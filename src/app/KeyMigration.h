#pragma once

class SettingsStore;

// Moves API keys still kept in the old settings into the desktop keyring, once at start-up.
// A key that can't be moved stays where it was; the failure is logged without the key and
// handed to the settings window, whose AI tab shows it with a way to remove the old value.
namespace KeyMigration {

void migrateFromSettings(SettingsStore &settings);

} // namespace KeyMigration
