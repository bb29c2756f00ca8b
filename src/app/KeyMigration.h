#pragma once

class SettingsStore;

// Moves API keys still kept in the old settings into the desktop keyring, started once at
// start-up; the window takes input while the keyring answers. A key that can't be moved stays
// where it was; the failure is logged without the key and handed to the settings window, whose
// AI tab shows it with a way to remove the old value (a window opened before the keyring has
// answered does not know of it yet).
namespace KeyMigration {

void migrateFromSettings(SettingsStore &settings);

} // namespace KeyMigration
