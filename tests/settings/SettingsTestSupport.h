#pragma once

#include "TemporarySettings.h"
#include "ai/KeyStore.h"
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "settings/SettingsServices.h"
#include "settings/ThemeBuilderState.h"

#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A key store that keeps keys in memory, as the keyring would, refusing keys with a line
// break; failing makes every save and removal fail as a locked keyring does. It counts the
// calls, so tests see that showing a key stores nothing.
class MemoryKeyStore : public KeyStore
{
public:
    QString load(const QString &account) const override { return keys.value(account); }
    Result save(const QString &account, const QString &key) override
    {
        ++saves;
        if (const std::optional<Result> refused = refusal(key))
            return *refused;
        if (failing)
            return Result::failure(QStringLiteral("The keyring is locked."));
        if (key.isEmpty())
            keys.remove(account);
        else
            keys.insert(account, key);
        return Result::success();
    }
    Result remove(const QString &account) override
    {
        ++removals;
        if (failing)
            return Result::failure(QStringLiteral("The keyring is locked."));
        keys.remove(account);
        return Result::success();
    }

    // With holding on, a started save waits, as a keyring asking the user for its password does,
    // until the test answers it.
    void startSave(const QString &account, const QString &key, Done done) override
    {
        if (!holding)
            return KeyStore::startSave(account, key, std::move(done));
        held.append({ account, key, std::move(done) });
        ++started;
    }
    // Answers the oldest held save: stored, or refused as a dismissed prompt is.
    void answer(bool stored)
    {
        Held save = held.takeFirst();
        if (!stored)
            return save.done(Result::failure(QStringLiteral("The keyring prompt was dismissed.")));
        if (save.key.isEmpty())
            keys.remove(save.account);
        else
            keys.insert(save.account, save.key);
        save.done(Result::success());
    }
    // Every write begun: answered at once or held.
    int writes() const { return saves + started; }

    struct Held
    {
        QString account;
        QString key;
        Done done;
    };
    QHash<QString, QString> keys;
    bool failing = false;
    bool holding = false;
    QList<Held> held;
    int saves = 0;
    int removals = 0;
    int started = 0;
};

// Settings, custom themes, keys and the builder hand-over in a temporary folder, with the
// windows the views ask to open recorded instead of opened.
struct SettingsHarness : TemporarySettings
{
    QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    std::unique_ptr<CustomThemeStore> themes = std::make_unique<CustomThemeStore>(*settings);
    MemoryKeyStore keys;
    ThemeBuilderState builderState;
    QStringList opened;

    SettingsServices services()
    {
        SettingsServices s;
        s.settings = settings.get();
        s.themes = themes.get();
        s.keys = &keys;
        s.builderState = &builderState;
        s.openWindow = [this](const QString &id) { opened.append(id); };
        return s;
    }

    // The settings file as the next run of the program reads it.
    QStringList storedKeys() const
    {
        settings->sync();
        return QSettings(settingsPath, QSettings::IniFormat).allKeys();
    }
    QVariant storedValue(const QString &key) const
    {
        settings->sync();
        return QSettings(settingsPath, QSettings::IniFormat).value(key);
    }
    QByteArray fileBytes() const
    {
        settings->sync();
        QFile file(settingsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// A custom theme with the given id and level fills.
inline CustomTheme sampleTheme(
    const QString &id, const QStringList &fills = { QStringLiteral("#112233") }, const QString &name = QString())
{
    CustomTheme theme;
    theme.id = id;
    theme.name = name.isEmpty() ? QStringLiteral("Theme ") + id : name;
    theme.background = QStringLiteral("#FAFAFA");
    theme.edgeColor = QStringLiteral("#333333");
    for (const QString &fill : fills)
        theme.nodeColors.append({ fill, QStringLiteral("#000000"), QStringLiteral("#FFFFFF"), std::nullopt });
    return theme;
}

// Chooses the option with this label the way the keyboard does (which the user's choice
// announces); fails the test when there is none.
inline bool chooseOption(QComboBox *combo, const QString &label)
{
    if (combo->findText(label) < 0)
        return false;
    if (combo->currentText() == label)
        QTest::keyClick(combo, combo->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != label; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentText() == label;
}
