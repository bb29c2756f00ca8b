#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The application's persistent key-value settings (the stand-in for the user defaults).
// Every write and removal is announced through SettingsChanges. The file is its owner's alone
// (mode 0600), whatever the umask.
class SettingsStore
{
public:
    // The settings file of the given path, in INI format (tests point this at a temporary file).
    explicit SettingsStore(const QString &iniFilePath);
    virtual ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The process-wide settings: organisation "Corvanta", application "Corvanta".
    static SettingsStore &defaultStore();

    virtual QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    virtual void setValue(const QString &key, const QVariant &value);
    virtual void remove(const QString &key);
    virtual bool contains(const QString &key) const;
    // Writes pending changes to storage now (they are written at exit anyway).
    virtual void sync();

protected:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);

private:
    std::unique_ptr<QSettings> m_settings;
};
