#pragma once

#include <QStringList>

class KeyStore;
class SettingsStore;

// Moves API keys that older versions kept as plain text in the settings ("ai_claude_key",
// "ai_openai_key") into the key store. A key leaves the settings only once the store has taken
// it and gives it back unchanged; otherwise it stays where it was and the failure is reported.
// An empty value stays; an absent one changes nothing; running it again changes nothing.

struct KeyMigrationReport
{
    QStringList moved; // the accounts whose keys are now only in the store
    QStringList failures; // one sentence per key that could not be moved
};

KeyMigrationReport migrateKeysFromSettings(SettingsStore &settings, KeyStore &keys);
