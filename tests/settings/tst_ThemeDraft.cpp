/*
 * Tests ThemeDraft as a plain value and ThemeSaving::save against a real store. Each test builds a
 * draft from defaults(), a stored CustomTheme or a built-in preset, changes it, and checks either
 * its levels or the CustomTheme that toCustomTheme returns. The saving tests first fill a
 * SettingsHarness store and save it. They then check the in-memory list against a fresh
 * CustomThemeStore read over the same settings, so both must agree after every save.
 */
#include "TestSupport.h"

#include "model/Color.h"
#include "settings/ThemeDraft.h"
#include "settings/ThemeSaving.h"

#include "SettingsTestSupport.h"

#include <QSignalSpy>

// The theme builder's rules as plain values: the defaults, loading stored themes and presets,
// adding and removing levels, what can be saved, the stored form, and saving into the store
// (new, updated in place, updated after being deleted meanwhile).
class ThemeDraftTest : public QObject
{
    Q_OBJECT

    static QStringList hexes(const ThemeDraft &draft)
    {
        // Each level becomes one "fill/stroke/text" hex string, so a whole level list compares in
        // one QCOMPARE; ids and gradient fields are left out of it.
        return TestSupport::strings(draft.levels, [](const ThemeDraft::Level &l) {
            return Color::toHex(l.fill) + "/" + Color::toHex(l.stroke) + "/" + Color::toHex(l.text);
        });
    }

private slots:
    void defaults()
    {
        const ThemeDraft draft = ThemeDraft::defaults();
        QCOMPARE(draft.name, QStringLiteral("My Theme"));
        QCOMPARE(Color::toHex(draft.background), QStringLiteral("#FFFFFF"));
        QCOMPARE(Color::toHex(draft.edgeColor), QStringLiteral("#8E8E93"));
        QCOMPARE(hexes(draft),
            (QStringList { "#1A5276/#0E3652/#FFFFFF", "#2980B9/#1A5276/#FFFFFF", "#5DADE2/#2980B9/#1A3A4A",
                "#AED6F1/#5DADE2/#1A3A4A", "#D6EAF8/#AED6F1/#2C3E50" }));
        for (const ThemeDraft::Level &level : draft.levels) {
            QVERIFY(!level.useGradient);
            QCOMPARE(level.gradientEnd, QColor(Qt::white));
        }
        // Levels get distinct ids even in the defaults; only the first two are checked here.
        QCOMPARE(draft.levels.at(0).id == draft.levels.at(1).id, false);
    }

    void loadsAStoredTheme()
    {
        CustomTheme stored = sampleTheme("ID", { "#102030", "#405060" }, " Spaced ");
        stored.nodeColors[1].fillGradient = "#A0B0C0";
        const ThemeDraft draft = ThemeDraft::fromCustomTheme(stored);
        QCOMPARE(draft.name, QStringLiteral(" Spaced ")); // unchanged on loading
        QCOMPARE(draft.background, QColor("#FAFAFA"));
        QCOMPARE(draft.levels.size(), 2);
        QVERIFY(!draft.levels.at(0).useGradient);
        QCOMPARE(draft.levels.at(0).gradientEnd, QColor("#102030")); // its fill, when there is no gradient
        QVERIFY(draft.levels.at(1).useGradient);
        QCOMPARE(draft.levels.at(1).gradientEnd, QColor("#A0B0C0"));
        // The name is trimmed only on the way back to a CustomTheme: " Spaced " is stored as
        // "Spaced". The colours and node colours come back exactly as loaded, including the
        // gradient text of the second level.
        QCOMPARE(draft.toCustomTheme("ID"),
            (CustomTheme { "ID", "Spaced", stored.background, stored.edgeColor, stored.nodeColors }));
    }

    void badColourTextsLoadAsMidGrey()
    {
        // A five-digit hex is not a valid colour text.
        CustomTheme stored = sampleTheme("ID", { "#12345" });
        // A colour name is also expected to load as grey 128,128,128, so loading accepts neither a
        // malformed hex nor a named colour.
        stored.background = "blue";
        const ThemeDraft draft = ThemeDraft::fromCustomTheme(stored);
        QCOMPARE(draft.background, QColor(128, 128, 128));
        QCOMPARE(draft.levels.first().fill, QColor(128, 128, 128));
    }

    void presetIsNamedCustom()
    {
        const Theme &ocean = Theme::withId("ocean");
        const ThemeDraft draft = ThemeDraft::fromPreset(ocean);
        QCOMPARE(draft.name, QStringLiteral("Ocean Custom"));
        QCOMPARE(Color::toHex(draft.background), ocean.background);
        QCOMPARE(draft.levels.size(), ocean.nodeColors.size());
        // Converting back to a CustomTheme must reproduce each preset fill and gradient text
        // exactly, so hex strings pass through the draft unchanged.
        const CustomTheme stored = draft.toCustomTheme("X");
        for (qsizetype i = 0; i < ocean.nodeColors.size(); ++i) {
            QCOMPARE(stored.nodeColors.at(i).fill, ocean.nodeColors.at(i).fill);
            QCOMPARE(stored.nodeColors.at(i).fillGradient, ocean.nodeColors.at(i).fillGradient);
        }
    }

    void addedLevelDerivesFromTheLast()
    {
        ThemeDraft draft = ThemeDraft::defaults();
        draft.levels.last().useGradient = true;
        draft.levels.last().gradientEnd = QColor("#334455");
        draft.addLevel();
        const ThemeDraft::Level &last = draft.levels.at(4);
        const ThemeDraft::Level &added = draft.levels.at(5);
        QVERIFY(added.id != last.id);
        // The fill copies the last level's RGB at alpha 0.7. A tolerance is used because alphaF is
        // read back as a float from the colour's stored alpha.
        QVERIFY(qAbs(added.fill.alphaF() - 0.7f) < 0.001f);
        QCOMPARE(added.fill.rgb(), last.fill.rgb());
        QCOMPARE(added.stroke, last.stroke);
        QCOMPARE(added.text, last.text);
        QVERIFY(added.useGradient);
        QVERIFY(qAbs(added.gradientEnd.alphaF() - 0.7f) < 0.001f);
        // Once stored, its colour texts are the last level's.
        const CustomTheme stored = draft.toCustomTheme("X");
        QCOMPARE(stored.nodeColors.at(5), stored.nodeColors.at(4));
    }

    void firstLevelOfAnEmptyList()
    {
        // With an empty colour list the draft has no levels, so it cannot be saved until a level
        // is added.
        ThemeDraft draft = ThemeDraft::fromCustomTheme(sampleTheme("E", {}));
        QVERIFY(draft.levels.isEmpty());
        QVERIFY(!draft.canSave());
        draft.addLevel();
        QCOMPARE(draft.levels.size(), 1);
        // With no last level to copy, the added level uses fixed values: #007AFF fill, its stroke
        // at alpha 0.8, white text and no gradient.
        QCOMPARE(Color::toHex(draft.levels.first().fill), QStringLiteral("#007AFF"));
        QVERIFY(qAbs(draft.levels.first().stroke.alphaF() - 0.8f) < 0.001f);
        QCOMPARE(draft.levels.first().text, QColor(Qt::white));
        QVERIFY(!draft.levels.first().useGradient);
        QVERIFY(draft.canSave());
    }

    void levelLimits_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<bool>("canRemove");
        // Adding is allowed below eight levels and removing from two levels up, so a theme never
        // drops below one level through removeLevel.
        QTest::newRow("none") << 0 << true << false;
        QTest::newRow("one") << 1 << true << false;
        QTest::newRow("two") << 2 << true << true;
        QTest::newRow("seven") << 7 << true << true;
        QTest::newRow("eight") << 8 << false << true;
        // Stored data may hold more than eight levels; it still loads, with adding turned off.
        QTest::newRow("ten, from outside data") << 10 << false << true;
    }

    void levelLimits()
    {
        QFETCH(int, levels);
        QFETCH(bool, canAdd);
        QFETCH(bool, canRemove);
        // QStringList(n, text) repeats one colour n times, giving a theme with exactly n levels.
        const ThemeDraft draft = ThemeDraft::fromCustomTheme(sampleTheme("L", QStringList(levels, "#111111")));
        QCOMPARE(draft.canAddLevel(), canAdd);
        QCOMPARE(draft.canRemoveLevel(), canRemove);
    }

    void removeLevel()
    {
        ThemeDraft draft = ThemeDraft::defaults();
        const QStringList before = hexes(draft);
        // Removing index 1 of five keeps the other four in their order.
        draft.removeLevel(1);
        QCOMPARE(hexes(draft), (QStringList { before[0], before[2], before[3], before[4] }));
        draft.removeLevel(9); // out of range: nothing
        // A negative index is ignored like one past the end, so the count stays at four.
        draft.removeLevel(-1);
        QCOMPARE(draft.levels.size(), 4);
    }

    void canSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("named") << "Mine" << 1 << true;
        QTest::newRow("empty name") << "" << 1 << false;
        // A name counts as blank when it holds only whitespace, spaces, tabs and newlines alike; a
        // non-blank name also needs at least one level.
        QTest::newRow("spaces only") << "   " << 1 << false;
        QTest::newRow("newlines and tabs") << "\n\t " << 1 << false;
        QTest::newRow("no levels") << "Mine" << 0 << false;
    }

    void canSave()
    {
        QFETCH(QString, name);
        QFETCH(int, levels);
        QFETCH(bool, canSave);
        ThemeDraft draft = ThemeDraft::fromCustomTheme(sampleTheme("S", QStringList(levels, "#111111")));
        draft.name = name;
        QCOMPARE(draft.canSave(), canSave);
    }

    void gradientEndIsStoredOnlyWhileOn()
    {
        ThemeDraft draft = ThemeDraft::defaults();
        draft.levels[0].useGradient = true;
        draft.levels[0].gradientEnd = QColor("#ABCDEF");
        // While the gradient is on, fillGradient holds the end colour as hex text; switching it
        // off stores no gradient at all.
        QCOMPARE(draft.toCustomTheme("G").nodeColors.first().fillGradient, std::optional<QString>("#ABCDEF"));
        draft.levels[0].useGradient = false;
        QCOMPARE(draft.toCustomTheme("G").nodeColors.first().fillGradient, std::nullopt);
        QCOMPARE(draft.levels[0].gradientEnd, QColor("#ABCDEF")); // kept in the builder
    }

    void sameContentIgnoresLevelIds()
    {
        const ThemeDraft a = ThemeDraft::defaults();
        ThemeDraft b = ThemeDraft::defaults();
        QVERIFY(a.sameContent(b));
        b.levels[2].text = Qt::red;
        QVERIFY(!a.sameContent(b));
        b = a;
        // A trailing space alone makes the contents differ, so sameContent compares names
        // untrimmed, unlike toCustomTheme.
        b.name += " ";
        QVERIFY(!a.sameContent(b));
        b = a;
        b.addLevel();
        // One extra level is enough to differ, even though the existing levels are unchanged.
        QVERIFY(!a.sameContent(b));
    }

    // Saving into the store: where the theme goes and under which id.
    void saving_data()
    {
        QTest::addColumn<QStringList>("storedIds");
        // An empty id becomes std::nullopt in saving(), meaning the draft was not loaded from a
        // stored theme.
        QTest::addColumn<QString>("loadedId"); // empty: a new theme
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        // The position is -1 where nothing is saved; it is then never read.
        QTest::addColumn<int>("position"); // where the saved theme ends up
        QTest::addColumn<int>("count");
        QTest::newRow("new theme appended") << QStringList { "A", "B" } << ""
                                            << "Mine" << true << 2 << 3;
        QTest::newRow("edited theme keeps its place") << QStringList { "A", "B", "C" } << "B"
                                                      << "Mine" << true << 1 << 3;
        // B was loaded but is no longer in the store, so the save appends it at the end under id
        // B, giving three themes.
        QTest::newRow("edited theme deleted meanwhile is appended") << QStringList { "A", "C" } << "B"
                                                                    << "Mine" << true << 2 << 3;
        QTest::newRow("blank name stores nothing") << QStringList { "A" } << ""
                                                   << "  " << false << -1 << 1;
        // A blank name refuses to save even when editing an existing theme; the store keeps its
        // single entry.
        QTest::newRow("blank name, editing") << QStringList { "A" } << "A"
                                             << "" << false << 0 << 1;
    }

    void saving()
    {
        QFETCH(QStringList, storedIds);
        QFETCH(QString, loadedId);
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QFETCH(int, position);
        QFETCH(int, count);
        SettingsHarness h;
        for (const QString &id : storedIds)
            h.themes->append(sampleTheme(id));
        // The seeded store is saved before the snapshot, so the read-back check below compares
        // against persisted data.
        h.themes->save();
        const QList<CustomTheme> before = h.themes->themes();

        ThemeDraft draft = ThemeDraft::defaults();
        // The name is padded with spaces so the test can check that saving stores it trimmed.
        draft.name = " " + name + " ";
        const std::optional<QString> loaded = loadedId.isEmpty() ? std::nullopt : std::optional<QString>(loadedId);
        const std::optional<CustomTheme> result = ThemeSaving::save(*h.themes, draft, loaded);
        QCOMPARE(result.has_value(), saved);
        QCOMPARE(h.themes->themes().size(), count);
        // What the next run reads back is what the store holds.
        QCOMPARE(CustomThemeStore(*h.settings).themes(), h.themes->themes());
        if (!saved) {
            // A refused save must leave the store exactly as it was, order included.
            QCOMPARE(h.themes->themes(), before);
            return;
        }
        const CustomTheme &stored = h.themes->themes().at(position);
        QCOMPARE(stored, *result);
        QCOMPARE(stored.name, name.trimmed());
        // Editing keeps the loaded id. A new theme gets an id that is not among the stored ones
        // and parses as a UUID, because QUuid::fromString returns a null UUID for unparsable text.
        if (loaded)
            QCOMPARE(stored.id, loadedId);
        else
            QVERIFY(!storedIds.contains(stored.id) && QUuid::fromString(stored.id).isNull() == false);
        // Every other theme must survive unchanged, though not necessarily at its old position.
        for (const CustomTheme &other : before)
            if (other.id != stored.id)
                QVERIFY(h.themes->themes().contains(other)); // the others untouched
    }
};

QTEST_MAIN(ThemeDraftTest)
#include "tst_ThemeDraft.moc"
