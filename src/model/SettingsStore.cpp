/*
 * Wraps one owned QSettings object and forwards each call to it. setValue and remove also emit the
 * shared SettingsChanges signal once the write is done. The default store is a function-local
 * static, built on its first call.
 */
#include "model/SettingsStore.h"

#include "model/SettingsChanges.h"

#include <QSettings>

SettingsStore::SettingsStore(const QString &iniFilePath)
    : SettingsStore(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
}

SettingsStore::~SettingsStore() = default;

SettingsStore &SettingsStore::defaultStore()
{
    // Constructed through a derived type so the protected constructor stays the only way in.
    struct DefaultStore : SettingsStore
    {
        DefaultStore()
            : SettingsStore(std::make_unique<QSettings>(QStringLiteral("Corvanta"), QStringLiteral("Corvanta")))
        {
        }
    };
    // Constructed on the first call only and kept until the program exits.
    static DefaultStore store;
    return store;
}

QVariant SettingsStore::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    // Emitted after the write, so a listener that reads key sees the new value.
    emit SettingsChanges::shared().changed(this, key);
}

void SettingsStore::remove(const QString &key)
{
    m_settings->remove(key);
    emit SettingsChanges::shared().changed(this, key);
}

bool SettingsStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void SettingsStore::sync()
{
    m_settings->sync();
}
