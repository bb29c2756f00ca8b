#pragma once

#include <QHash>
#include <QStringList>

#include <functional>

class KeyStore;
class SettingsStore;

// Moves API keys that older versions kept as plain text in the settings ("ai_claude_key",
// "ai_openai_key") into the key store. A key leaves the settings only once the store has taken
// it and gives it back unchanged; otherwise it stays where it was and the failure is reported.
// An empty value stays; an absent one changes nothing; running it again changes nothing.

struct KeyMigrationReport
{
    QStringList moved; // the accounts whose keys are now only in the store
    QHash<QString, QString> failures; // account → why its key could not be moved (one sentence)
};

// Works through the keys one at a time as the store answers, without waiting for it; done gets
// the report once every key has had its answer. Settings and keys must outlive that.
void migrateKeysFromSettings(
    SettingsStore &settings, KeyStore &keys, std::function<void(const KeyMigrationReport &)> done);
