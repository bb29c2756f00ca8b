/*
 * Tests CustomThemeStore against a SettingsStore backed by an INI file in a new temporary
 * directory for each test. Themes are seeded as raw JSON bytes under the store's settings key and
 * synced before a store is built to load them. Results are checked in memory and also by opening
 * the same file with a second SettingsStore. The tests require that custom themes follow the
 * built-in list with a custom_ id prefix, and that an unparseable list is copied to a separate
 * key. They also require that update and removal emit themesChanged and reach the file, and that
 * theme order survives reopening.
 */
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class CustomThemeStoreTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in init and reset in cleanup, so every test gets its own empty directory and its
    // own settings.ini.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Opens a file inside m_dir, so cleanup resets it before resetting the directory that holds
    // the file.
    std::unique_ptr<SettingsStore> m_settings;

    // JSON text written with single quotes, for readability.
    static QByteArray json(const char *text) { return QByteArray(text).replace('\'', '"'); }

    // m_settings and storedOnDisk both open this one path, so a second SettingsStore sees whatever
    // the first has synced.
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("settings.ini")); }

    // What another run of the program finds in the settings file.
    QVariant storedOnDisk(const QString &key) const { return SettingsStore(settingsPath()).value(key); }

    // sync puts the bytes on disk before a CustomThemeStore is built or storedOnDisk reads the
    // file. The value is a QByteArray, the same type that save is checked to write in
    // fillGradientRoundTrip.
    void storeRaw(const QByteArray &bytes)
    {
        m_settings->setValue(CustomThemeStore::settingsKey(), bytes);
        m_settings->sync();
    }

    // sample("a") and sample("a", true) share an id but differ in the level's optional
    // fillGradient, which removeTakesEveryEntryWithTheId relies on to show that every entry with
    // the id goes.
    static CustomTheme sample(const QString &id, bool withGradient = false)
    {
        return { id, QStringLiteral("Theme ") + id, QStringLiteral("#101010"), QStringLiteral("#202020"),
            { { QStringLiteral("#303030"), QStringLiteral("#404040"), QStringLiteral("#505050"),
                withGradient ? std::optional<QString>(QStringLiteral("#606060")) : std::nullopt } } };
    }

private slots:
    // A new directory per test keeps themes written by one test out of the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = std::make_unique<SettingsStore>(settingsPath());
    }

    void cleanup()
    {
        m_settings.reset();
        m_dir.reset();
    }

    // With nothing stored, no themes load and no unreadable copy is written, because there are no
    // bytes to keep.
    void nothingStoredGivesTheBuiltInThemesOnly()
    {
        CustomThemeStore store(*m_settings);
        QVERIFY(store.themes().isEmpty());
        QCOMPARE(store.allThemes(), Theme::builtIn());
        QVERIFY(!m_settings->contains(CustomThemeStore::unreadableKey()));
    }

    // The first theme has an unknown extra key and two levels, one with fillGradient and one
    // without. The test expects the extra key to be ignored, the ids to get the custom_ prefix,
    // the category to be custom, and both themes to sit after the built-in ones in stored order.
    void storedThemesFollowTheBuiltInOnes()
    {
        storeRaw(json("[{'id':'A1','name':'Mine','background':'#111111','edgeColor':'#222222','extra':5, "
                      "'nodeColors':[{'fill':'#333333','stroke':'#444444','textColor':'#555555'}, "
                      "{'fill':'#666666','stroke':'#777777','textColor':'#888888', 'fillGradient':'#999999'}]}, "
                      "{'id':'b2','name':'Yours','background':'#AAAAAA','edgeColor':'#BBBBBB','nodeColors':[]}]"));
        CustomThemeStore store(*m_settings);
        const QList<Theme> all = store.allThemes();
        // 15 built-in themes plus 2 stored ones gives 17, with the custom themes at indexes 15 and
        // 16.
        QCOMPARE(all.size(), 17);
        QCOMPARE(all.mid(0, 15), Theme::builtIn());
        const Theme expected { "custom_A1", "Mine", "#111111", "#222222", ThemeCategory::custom,
            { { "#333333", "#444444", "#555555", std::nullopt },
                { "#666666", "#777777", "#888888", QStringLiteral("#999999") } } };
        QCOMPARE(all.at(15), expected);
        QCOMPARE(all.at(16).id, "custom_b2");
        QCOMPARE(all.at(16).name, "Yours");
        QCOMPARE(all.at(16).category, ThemeCategory::custom);
        QVERIFY(all.at(16).nodeColors.isEmpty());
        QVERIFY(!m_settings->contains(CustomThemeStore::unreadableKey()));
    }

    // Each row breaks the list in one way, from bytes that are not JSON down to one bad field. The
    // first row shows that a single bad theme makes the whole list unreadable, not only that
    // entry.
    void unreadableListIsKept_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("a theme lacks edgeColor")
            << json("[{'id':'x','name':'n','background':'#1','edgeColor':'#2','nodeColors':[]},"
                    "{'id':'y','name':'n','background':'#1','nodeColors':[]}]");
        QTest::newRow("not JSON") << QByteArray("[{\"id\":");
        QTest::newRow("empty data") << QByteArray();
        QTest::newRow("object instead of array") << QByteArray("{}");
        QTest::newRow("id is a number") << json(
            "[{'id':1,'name':'n','background':'#1','edgeColor':'#2','nodeColors':[]}]");
        QTest::newRow("name is null") << json(
            "[{'id':'x','name':null,'background':'#1','edgeColor':'#2','nodeColors':[]}]");
        QTest::newRow("nodeColors missing") << json("[{'id':'x','name':'n','background':'#1','edgeColor':'#2'}]");
        QTest::newRow("level is not an object")
            << json("[{'id':'x','name':'n','background':'#1','edgeColor':'#2','nodeColors':['#1']}]");
        QTest::newRow("level lacks textColor") << json("[{'id':'x','name':'n','background':'#1','edgeColor':'#2',"
                                                       "'nodeColors':[{'fill':'#1','stroke':'#2'}]}]");
        QTest::newRow("fillGradient is a number")
            << json("[{'id':'x','name':'n','background':'#1','edgeColor':'#2','nodeColors':["
                    "{'fill':'#1','stroke':'#2','textColor':'#3','fillGradient':3}]}]");
        QTest::newRow("element is not an object") << QByteArray("[1]");
    }

    void unreadableListIsKept()
    {
        QFETCH(QByteArray, stored);
        storeRaw(stored);
        CustomThemeStore store(*m_settings);
        QVERIFY(store.themes().isEmpty());
        // Only the 15 built-in themes remain when the list cannot be read.
        QCOMPARE(store.allThemes().size(), 15);
        // Loading copies the raw bytes to the unreadable key but leaves the settings key as it
        // was, so both hold the same bytes.
        QCOMPARE(storedOnDisk(CustomThemeStore::unreadableKey()).toByteArray(), stored);
        QCOMPARE(storedOnDisk(CustomThemeStore::settingsKey()).toByteArray(), stored); // untouched until a save

        // After an append and save, the settings key holds only the new theme because the
        // unreadable themes were never loaded, while the kept copy still has the original bytes.
        store.append(sample("new"));
        store.save();
        QCOMPARE(CustomTheme::decodeList(storedOnDisk(CustomThemeStore::settingsKey()).toByteArray()),
            QList<CustomTheme> { sample("new") });
        QCOMPARE(storedOnDisk(CustomThemeStore::unreadableKey()).toByteArray(), stored);

        // A later, readable load leaves the kept copy alone.
        CustomThemeStore again(*m_settings);
        QCOMPARE(again.themes(), QList<CustomTheme> { sample("new") });
        QCOMPARE(storedOnDisk(CustomThemeStore::unreadableKey()).toByteArray(), stored);
    }

    // A null fillGradient reads as absent, the same as a missing key. On save both are written by
    // leaving the key out, so the third level comes out in the same form as the first.
    void fillGradientRoundTrip()
    {
        storeRaw(json("[{'id':'g','name':'G','background':'#111111','edgeColor':'#222222','nodeColors':[ "
                      "{'fill':'#333333','stroke':'#444444','textColor':'#555555'}, "
                      "{'fill':'#333333','stroke':'#444444','textColor':'#555555','fillGradient':'#666666'}, "
                      "{'fill':'#333333','stroke':'#444444','textColor':'#555555','fillGradient':null}]}]"));
        CustomThemeStore store(*m_settings);
        QCOMPARE(store.themes().size(), 1);
        const QList<CustomTheme::NodeColor> &levels = store.themes().first().nodeColors;
        QCOMPARE(levels.size(), 3);
        QCOMPARE(levels.at(0).fillGradient, std::nullopt);
        QCOMPARE(levels.at(1).fillGradient, QStringLiteral("#666666"));
        QCOMPARE(levels.at(2).fillGradient, std::nullopt);

        store.save();
        const QVariant saved = storedOnDisk(CustomThemeStore::settingsKey());
        // save stores a QByteArray, the same form storeRaw uses.
        QCOMPARE(saved.typeId(), QMetaType::QByteArray);
        const QJsonArray written = QJsonDocument::fromJson(saved.toByteArray())
                                       .array()
                                       .at(0)
                                       .toObject()
                                       .value(QStringLiteral("nodeColors"))
                                       .toArray();
        QVERIFY(!written.at(0).toObject().contains(QStringLiteral("fillGradient")));
        QCOMPARE(written.at(1).toObject().value(QStringLiteral("fillGradient")).toString(), "#666666");
        QVERIFY(!written.at(2).toObject().contains(QStringLiteral("fillGradient")));
        QVERIFY(!saved.toByteArray().contains('\n')); // compact
    }

    // The trailing space makes the stored bytes differ from a plain encodeList of the same list.
    // Equality with before therefore shows the key was not written again after update was given an
    // id that is not in the list.
    void updateOfUnknownIdChangesNothing()
    {
        storeRaw(CustomTheme::encodeList({ sample("a") }) + " "); // byte-exact check of "untouched"
        const QByteArray before = storedOnDisk(CustomThemeStore::settingsKey()).toByteArray();
        CustomThemeStore store(*m_settings);
        QSignalSpy changed(&store, &CustomThemeStore::themesChanged);
        store.update(sample("zzz", true));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store.themes(), QList<CustomTheme> { sample("a") });
        QCOMPARE(storedOnDisk(CustomThemeStore::settingsKey()).toByteArray(), before);
    }

    // update is expected to replace the entry with the matching id in its position, emit
    // themesChanged once, and write to the file with no explicit save call.
    void updateReplacesInPlaceAndSaves()
    {
        CustomThemeStore store(*m_settings);
        store.append(sample("a"));
        store.append(sample("b"));
        store.append(sample("c"));
        QSignalSpy changed(&store, &CustomThemeStore::themesChanged);
        CustomTheme edited = sample("b", true);
        edited.name = QStringLiteral("Edited");
        store.update(edited);
        QCOMPARE(changed.count(), 1);
        const QList<CustomTheme> expected { sample("a"), edited, sample("c") };
        QCOMPARE(store.themes(), expected);
        QCOMPARE(CustomTheme::decodeList(storedOnDisk(CustomThemeStore::settingsKey()).toByteArray()), expected);
    }

    // Removing the only theme emits once. The saved value is then the empty JSON array "[]" rather
    // than a removed key, and no unreadable copy appears.
    void removingTheLastThemeStoresAnEmptyArray()
    {
        storeRaw(CustomTheme::encodeList({ sample("only") }));
        CustomThemeStore store(*m_settings);
        QSignalSpy changed(&store, &CustomThemeStore::themesChanged);
        store.removeWithId(QStringLiteral("only"));
        QCOMPARE(changed.count(), 1);
        store.save();
        QCOMPARE(storedOnDisk(CustomThemeStore::settingsKey()).toByteArray(), QByteArray("[]"));
        QVERIFY(!m_settings->contains(CustomThemeStore::unreadableKey()));
    }

    // setThemes accepts duplicate ids. removeWithId must drop every entry with that id, not just
    // the first.
    void removeTakesEveryEntryWithTheId()
    {
        CustomThemeStore store(*m_settings);
        store.setThemes({ sample("a"), sample("b"), sample("a", true) });
        store.removeWithId(QStringLiteral("a"));
        QCOMPARE(store.themes(), QList<CustomTheme> { sample("b") });
    }

    // The ids z, a and m are not in alphabetical order, so any sorting on load or save would fail
    // the index checks. Each append emits once, which gives three signals.
    void orderIsKeptAcrossRuns()
    {
        const QList<CustomTheme> themes { sample("z"), sample("a", true), sample("m") };
        {
            CustomThemeStore store(*m_settings);
            QSignalSpy changed(&store, &CustomThemeStore::themesChanged);
            for (const CustomTheme &theme : themes)
                store.append(theme);
            QCOMPARE(changed.count(), 3);
            store.save();
        }
        // The first store is already destroyed at this point. A new SettingsStore on the same path
        // reads only what was synced to the file.
        SettingsStore reopened(settingsPath());
        CustomThemeStore store(reopened);
        QCOMPARE(store.themes(), themes);
        const QList<Theme> all = store.allThemes();
        QCOMPARE(all.at(15).id, "custom_z");
        QCOMPARE(all.at(16).id, "custom_a");
        QCOMPARE(all.at(17).id, "custom_m");
    }
};

QTEST_MAIN(CustomThemeStoreTest)
#include "tst_CustomThemeStore.moc"
