#include "model/SettingsStore.h"

#include "model/SettingsChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The settings file may hold what only its owner should read (keys an older version kept there):
// it is made readable and writable by its owner alone, created so if it is new. Qt replaces the
// file on each write keeping the permissions it had.
void keepPrivate(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISREG(info.st_mode) && (info.st_mode & 07777) != 0600)
            ::chmod(name.constData(), 0600);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

SettingsStore::SettingsStore(const QString &iniFilePath)
    : SettingsStore(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
    keepPrivate(m_settings->fileName());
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
    keepPrivate(m_settings->fileName());
}
