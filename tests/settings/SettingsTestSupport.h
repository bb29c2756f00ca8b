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
// break; failing makes every save and removal fail as a locked keyring does, failingReads every
// read. It counts the calls, so tests see that showing a key stores nothing. With holding on,
// started saves wait, and with holdingReads reads, as a keyring asking the user for its
// password does, until the test answers them.
class MemoryKeyStore : public KeyStore
{
public:
    void startRead(const QString &account, ReadDone done) const override
    {
        ++reads;
        if (holdingReads)
            heldReads.append({ account, std::move(done) });
        else
            done(readNow(account));
    }
    void startSave(const QString &account, const QString &key, Done done) override
    {
        if (holding) {
            held.append({ account, key, std::move(done) });
            ++started;
            return;
        }
        ++saves;
        if (const std::optional<Result> refused = refusal(key))
            return done(*refused);
        if (failing)
            return done(Result::failure(QStringLiteral("The keyring is locked.")));
        if (key.isEmpty())
            keys.remove(account);
        else
            keys.insert(account, key);
        done(Result::success());
    }
    void startRemove(const QString &account, Done done) override
    {
        ++removals;
        if (failing)
            return done(Result::failure(QStringLiteral("The keyring is locked.")));
        keys.remove(account);
        done(Result::success());
    }
    void startPresence(const QString &account, PresenceDone done) const override
    {
        ++presences;
        done(keys.contains(account) ? Presence::stored : Presence::absent);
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
    // Answers every held read with what is stored now, or as failed.
    void answerReads(bool readable = true)
    {
        const bool wasFailing = failingReads;
        failingReads = !readable;
        for (HeldRead &read : std::exchange(heldReads, {}))
            read.done(readNow(read.account));
        failingReads = wasFailing;
    }
    // Every write begun: answered at once or held.
    int writes() const { return saves + started; }

    struct Held
    {
        QString account;
        QString key;
        Done done;
    };
    struct HeldRead
    {
        QString account;
        ReadDone done;
    };
    QHash<QString, QString> keys;
    bool failing = false;
    bool failingReads = false;
    bool holding = false;
    bool holdingReads = false;
    QList<Held> held;
    mutable QList<HeldRead> heldReads;
    int saves = 0;
    int removals = 0;
    int started = 0;
    mutable int reads = 0;
    mutable int presences = 0;

private:
    Read readNow(const QString &account) const
    {
        if (failingReads)
            return Read::failure(QStringLiteral("The keyring was not unlocked, so the API key could not be read."));
        return keys.contains(account) ? Read::found(keys.value(account)) : Read::none();
    }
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
