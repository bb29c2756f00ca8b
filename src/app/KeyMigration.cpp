/*
 * Starts moving keys out of settings; the callback logs each failure and publishes the whole list,
 * replacing any earlier one, for the settings window.
 */
#include "app/KeyMigration.h"

#include "ai/KeySettingsMigration.h"
#include "ai/KeychainStore.h"
#include "settings/SettingsServices.h"

#include <QDebug>

namespace KeyMigration {

void migrateFromSettings(SettingsStore &settings)
{
    migrateKeysFromSettings(settings, KeychainStore::shared(), [](const KeyMigrationReport &report) {
        for (const QString &failure : report.failures)
            qWarning().noquote() << "Corvanta:" << failure;
        SettingsServices::shared().keyMoveFailures = report.failures;
    });
}

} // namespace KeyMigration
