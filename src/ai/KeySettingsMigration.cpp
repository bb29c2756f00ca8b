#include "ai/KeySettingsMigration.h"

#include "ai/KeyStore.h"
#include "model/SettingsStore.h"

KeyMigrationReport migrateKeysFromSettings(SettingsStore &settings, KeyStore &keys)
{
    KeyMigrationReport report;
    for (const QString &account : { KeyStore::claudeAccount(), KeyStore::openAIAccount() }) {
        const QString key = settings.value(account).toString();
        if (key.isEmpty())
            continue;
        const KeyStore::Result saved = keys.save(account, key);
        if (!saved.ok) {
            report.failures.insert(account, saved.error);
            continue;
        }
        // Read back before the only other copy goes.
        if (keys.load(account) != key) {
            report.failures.insert(account,
                QStringLiteral("The keyring did not give back the API key stored as \"%1\"; it stays in the settings.")
                    .arg(account));
            continue;
        }
        settings.remove(account);
        report.moved.append(account);
    }
    if (!report.moved.isEmpty())
        settings.sync(); // the plain text leaves the settings file now, not at exit
    return report;
}
