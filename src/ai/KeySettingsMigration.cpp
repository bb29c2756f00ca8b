/*
 * Moves plain-text keys from the settings into the key store one account at a time. Each key is
 * saved, then read back and compared, and only a match removes it from the settings. A Migration
 * object holds the pending accounts and the report. It re-enters next from the store's callbacks
 * and calls done once nothing is pending.
 */
#include "ai/KeySettingsMigration.h"

#include "ai/KeyStore.h"
#include "model/SettingsStore.h"

#include <memory>

namespace {

// One migration under way: the accounts still to move and what happened so far.
struct Migration : std::enable_shared_from_this<Migration>
{
    // Plain references, so the caller must keep both stores alive until done runs.
    SettingsStore &settings;
    KeyStore &keys;
    std::function<void(const KeyMigrationReport &)> done;
    QStringList pending;
    KeyMigrationReport report;

    Migration(SettingsStore &s, KeyStore &k, std::function<void(const KeyMigrationReport &)> d)
        : settings(s)
        , keys(k)
        , done(std::move(d))
        , pending { KeyStore::claudeAccount(), KeyStore::openAIAccount() }
    {
    }

    void next()
    {
        while (!pending.isEmpty()) {
            const QString account = pending.takeFirst();
            const QString key = settings.value(account).toString();
            // An absent setting reads as "" here, so it is skipped just like an empty one.
            if (key.isEmpty())
                continue;
            // The captured self keeps the Migration alive after the caller's pointer is gone.
            auto self = shared_from_this();
            keys.startSave(account, key, [self, account, key](const KeyStore::Result &saved) {
                if (!saved.ok) {
                    // A failed save leaves the settings untouched and moves on to the next
                    // account.
                    self->report.failures.insert(account, saved.error);
                    return self->next();
                }
                // Read back before the only other copy goes.
                self->keys.startRead(account, [self, account, key](const KeyStore::Read &read) {
                    // A failed read, a missing key, or a different key all keep the plain copy.
                    if (read.outcome != KeyStore::Read::Outcome::key || read.key != key) {
                        self->report.failures.insert(account,
                            QStringLiteral(
                                "The keyring did not give back the API key stored as \"%1\"; it stays in the settings.")
                                .arg(account));
                    } else {
                        self->settings.remove(account);
                        self->report.moved.append(account);
                    }
                    self->next();
                });
            });
            // Only one account is in flight at a time; the loop resumes from the read callback.
            return;
        }
        if (!report.moved.isEmpty())
            settings.sync(); // the plain text leaves the settings file now, not at exit
        done(report);
    }
};

} // namespace

void migrateKeysFromSettings(
    SettingsStore &settings, KeyStore &keys, std::function<void(const KeyMigrationReport &)> done)
{
    // This pointer is dropped when next returns, so only the callbacks' captures keep the
    // migration alive.
    std::make_shared<Migration>(settings, keys, std::move(done))->next();
}
