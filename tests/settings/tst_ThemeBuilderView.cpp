/*
 * Tests the theme builder view on real widgets over a custom-theme store kept in temporary
 * settings. open() sets the harness's builder state to the theme being edited, or to none, and
 * only then builds the view, so the view starts from that theme or from the defaults. Tests change
 * the form through its wells, checkboxes, preset tiles and keys, then save or cancel. They compare
 * both the in-memory theme list and a fresh CustomThemeStore read from the same settings.
 * answerNextQuestion() queues a click on a modal question that a new edit request may raise.
 */
#include "TestSupport.h"

#include "model/Color.h"
#include "settings/ThemeBuilderPreview.h"
#include "settings/ThemeBuilderView.h"
#include "settings/ThemeColorWell.h"
#include "settings/ThemeLevelEditor.h"
#include "settings/ThemePresetTile.h"

#include "SettingsTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

// The theme builder on real widgets over a custom-theme store in temporary settings: a new
// theme and an edited one, the name rule, levels and their limits, gradients, the preview,
// presets, Cancel, the keys, and a new edit request while the builder is open.
class ThemeBuilderViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHarness> h;
    // Built by open() after the builder state is set, and reset in cleanup() before the harness
    // whose store and state it uses.
    std::unique_ptr<ThemeBuilderView> builder;

    void open(const std::optional<CustomTheme> &editing = std::nullopt)
    {
        // The builder reads the editing theme when it is constructed, so the state must be set
        // before make_unique.
        h->builderState.setEditingTheme(editing);
        builder = std::make_unique<ThemeBuilderView>(*h->themes, h->builderState);
        builder->show();
        QVERIFY(QTest::qWaitForWindowExposed(builder.get()));
    }

    void storeThemes(const QList<CustomTheme> &themes)
    {
        // Sets the store and saves it, so that storedOnDisk() and an Update start from the same
        // list.
        h->themes->setThemes(themes);
        h->themes->save();
    }

    QStringList levelNames() const
    {
        // Reads each level editor's "levelName" label in order, for example "L0" to "L4" for the
        // defaults.
        return TestSupport::strings(builder->levelEditors(),
            [](ThemeLevelEditor *editor) { return editor->findChild<QLabel *>("levelName")->text(); });
    }

    // Checked against the builder rather than the screen, so a widget hidden within the form
    // counts as not shown; a null widget also counts as not shown.
    bool shown(QWidget *w) const { return w && w->isVisibleTo(builder.get()); }

    // Answers the question the next modal message box asks with the button of this text.
    static void answerNextQuestion(const QString &button, QString *asked)
    {
        // A zero-delay timer fires once control is back in an event loop, which includes the modal
        // box's own loop, so the box exists by then.
        QTimer::singleShot(0, [button, asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no modal box, the timer does nothing and asked stays empty, which is how a test
            // sees that no question was raised.
            if (!box)
                return;
            *asked = box->text();
            // Clicks every button whose text matches exactly; a text that matches no button clicks
            // nothing.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button)
                    b->click();
        });
    }

    // What the next run of the program reads from the settings.
    QList<CustomTheme> storedOnDisk() const { return CustomThemeStore(*h->settings).themes(); }

private slots:
    void init()
    {
        h = std::make_unique<SettingsHarness>();
        QVERIFY(h->dir.isValid());
    }

    void cleanup()
    {
        builder.reset();
        h.reset();
    }

    void newThemeStartsFromTheDefaults()
    {
        open();
        // A new theme shows "New Theme" and "Save", while an edited one shows "Edit Theme" and
        // "Update".
        QCOMPARE(builder->header()->text(), QStringLiteral("New Theme"));
        QCOMPARE(builder->saveButton()->text(), QStringLiteral("Save"));
        QCOMPARE(builder->nameField()->text(), QStringLiteral("My Theme"));
        QCOMPARE(builder->backgroundWell()->color(), QColor(Qt::white));
        QCOMPARE(levelNames(), (QStringList { "L0", "L1", "L2", "L3", "L4" }));
        QCOMPARE(builder->preview()->sampleTitles(),
            (QStringList { "Root Topic", "Level 1", "Level 2", "Level 3", "Level 4" }));
        // The view keeps a minimum size of at least 560 by 500.
        QVERIFY(builder->minimumSize().width() >= 560 && builder->minimumSize().height() >= 500);

        QSignalSpy dismissed(builder.get(), &ThemeBuilderView::dismissed);
        // Saving emits dismissed once, hides the view and adds one theme to the store.
        builder->saveButton()->click();
        QCOMPARE(dismissed.size(), 1);
        QVERIFY(!builder->isVisible());
        QCOMPARE(h->themes->themes().size(), 1);
        const CustomTheme saved = h->themes->themes().first();
        QCOMPARE(saved.name, QStringLiteral("My Theme"));
        QCOMPARE(saved.nodeColors.first().fill, QStringLiteral("#1A5276"));
        // Saving also wrote the store to the settings, since a fresh store reads the same list.
        QCOMPARE(storedOnDisk(), h->themes->themes());
    }

    void editingKeepsTheIdAndThePlace()
    {
        // B has two levels and sits between A and C, so the test can see that an update keeps both
        // its place and its id.
        const CustomTheme a = sampleTheme("A"), b = sampleTheme("B", { "#010203", "#040506" }), c = sampleTheme("C");
        storeThemes({ a, b, c });
        open(b);
        QCOMPARE(builder->header()->text(), QStringLiteral("Edit Theme"));
        QCOMPARE(builder->saveButton()->text(), QStringLiteral("Update"));
        QCOMPARE(builder->nameField()->text(), b.name);
        QCOMPARE(builder->backgroundWell()->color(), QColor("#FAFAFA"));
        QCOMPARE(levelNames(), (QStringList { "L0", "L1" }));
        QCOMPARE(builder->levelEditors().at(1)->fillWell()->color(), QColor("#040506"));

        builder->nameField()->selectAll();
        QTest::keyClicks(builder->nameField(), "Renamed");
        // pick() sets a colour as if chosen in the well, going through the same path as the user.
        builder->levelEditors().at(0)->fillWell()->pick(QColor("#ABCDEF"));
        builder->saveButton()->click();
        const QList<CustomTheme> stored = h->themes->themes();
        QCOMPARE(stored.size(), 3);
        // A and C compare equal to their originals, so the update touched only B.
        QCOMPARE(stored.at(0), a);
        QCOMPARE(stored.at(2), c);
        QCOMPARE(stored.at(1).id, QStringLiteral("B"));
        QCOMPARE(stored.at(1).name, QStringLiteral("Renamed"));
        QCOMPARE(stored.at(1).nodeColors.at(0).fill, QStringLiteral("#ABCDEF"));
        // Level 1 was not edited and keeps its stored fill.
        QCOMPARE(stored.at(1).nodeColors.at(1).fill, QStringLiteral("#040506"));
        QVERIFY(!h->builderState.editingTheme()); // cleared after saving
        QCOMPARE(storedOnDisk(), stored);
    }

    void nameRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("empty") << "" << false << "";
        // The name is trimmed: a name of only spaces disables Save, and "  Dusk  " is stored as
        // "Dusk".
        QTest::newRow("spaces") << "    " << false << "";
        QTest::newRow("trimmed") << "  Dusk  " << true << "Dusk";
        QTest::newRow("one character") << "x" << true << "x";
    }

    void nameRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QString, storedName);
        open();
        builder->nameField()->selectAll();
        // Clears the default "My Theme" name before typing.
        QTest::keyClick(builder->nameField(), Qt::Key_Delete);
        QTest::keyClicks(builder->nameField(), typed);
        QCOMPARE(builder->saveButton()->isEnabled(), enabled);
        QTest::keyClick(builder->nameField(), Qt::Key_Return); // Return saves only when it can
        QCOMPARE(h->themes->themes().size(), enabled ? 1 : 0);
        // A refused save leaves the builder open; a saved one hides it.
        QCOMPARE(builder->isVisible(), !enabled);
        if (enabled)
            QCOMPARE(h->themes->themes().first().name, storedName);
    }

    void levelsAndTheirLimits()
    {
        // Starts from seven levels, one below the limit, so one Add reaches the maximum of eight.
        open(sampleTheme("S", QStringList(7, "#222222")));
        QVERIFY(shown(builder->addLevelButton()));
        QCOMPARE(builder->addLevelButton()->text(), QStringLiteral("Add Level"));
        builder->addLevelButton()->click();
        QCOMPARE(levelNames().size(), 8);
        QCOMPARE(levelNames().last(), QStringLiteral("L7"));
        QCOMPARE(builder->preview()->sampleTitles().last(), QStringLiteral("Level 7"));
        // At eight levels the Add button is hidden.
        QVERIFY(!shown(builder->addLevelButton()));

        // Removing any level, here the fourth, frees a slot and brings Add back.
        builder->levelEditors().at(3)->removeButton()->click();
        QCOMPARE(levelNames().size(), 7);
        QVERIFY(shown(builder->addLevelButton()));

        while (builder->levelEditors().size() > 1)
            builder->levelEditors().first()->removeButton()->click();
        // The only remaining level has no remove button, so a theme built here never drops below
        // one level.
        QCOMPARE(builder->levelEditors().first()->removeButton(), nullptr); // the last one stays
        QCOMPARE(builder->preview()->sampleTitles(), QStringList { "Root Topic" });
    }

    void aStoredThemeWithoutLevels()
    {
        open(sampleTheme("E", {}));
        QVERIFY(builder->levelEditors().isEmpty());
        // A stored theme with no levels opens with no editors and no sample titles.
        QVERIFY(builder->preview()->sampleTitles().isEmpty());
        // Colouring topics by depth needs a level: such a theme can't be saved.
        QVERIFY(!builder->saveButton()->isEnabled());
        QVERIFY(shown(builder->findChild<QLabel *>("saveHint")));
        // Return on the builder itself also leaves such a theme unsaved.
        QTest::keyClick(builder.get(), Qt::Key_Return);
        QCOMPARE(h->themes->themes(), QList<CustomTheme>());

        builder->addLevelButton()->click();
        // A level added to an empty theme starts with fill #007AFF and white text.
        QCOMPARE(Color::toHex(builder->levelEditors().first()->fillWell()->color()), QStringLiteral("#007AFF"));
        QCOMPARE(builder->levelEditors().first()->textWell()->color(), QColor(Qt::white));
        QVERIFY(builder->saveButton()->isEnabled());
        QVERIFY(!shown(builder->findChild<QLabel *>("saveHint")));
    }

    void gradient()
    {
        open();
        ThemeLevelEditor *root = builder->levelEditors().first();
        QCOMPARE(root->gradientBox()->text(), QStringLiteral("Gradient"));
        QVERIFY(!shown(root->gradientWell()));
        // Clicks 6 pixels from the left edge at mid height, on the checkbox indicator, so the
        // click toggles it.
        QTest::mouseClick(root->gradientBox(), Qt::LeftButton, {}, QPoint(6, root->gradientBox()->height() / 2));
        QVERIFY(root->gradientBox()->isChecked());
        QVERIFY(shown(root->gradientWell()));
        // The draft follows the checkbox and the well immediately, before any save.
        QVERIFY(builder->draft().levels.first().useGradient);
        root->gradientWell()->pick(QColor("#FF8800"));
        QCOMPARE(builder->draft().levels.first().gradientEnd, QColor("#FF8800"));

        QTest::mouseClick(root->gradientBox(), Qt::LeftButton, {}, QPoint(6, root->gradientBox()->height() / 2));
        QVERIFY(!shown(root->gradientWell()));
        // Turning the gradient off hides the well but keeps its colour in the draft, and turning
        // it on again shows the same colour.
        QCOMPARE(builder->draft().levels.first().gradientEnd, QColor("#FF8800")); // kept while the window is open
        QTest::keyClick(root->gradientBox(), Qt::Key_Space);
        QVERIFY(shown(root->gradientWell()));
        QCOMPARE(root->gradientWell()->color(), QColor("#FF8800"));
        // The second Space leaves the gradient off, so the kept end colour is not saved.
        QTest::keyClick(root->gradientBox(), Qt::Key_Space);

        builder->saveButton()->click();
        // A level saved with its gradient off stores no gradient, even though the draft still
        // holds an end colour.
        QCOMPARE(h->themes->themes().first().nodeColors.first().fillGradient, std::nullopt);
    }

    void gradientIsStored()
    {
        open();
        ThemeLevelEditor *level = builder->levelEditors().at(2);
        // Space toggles the gradient on for the third level; the saved theme then carries that end
        // colour as hex text.
        QTest::keyClick(level->gradientBox(), Qt::Key_Space);
        level->gradientWell()->pick(QColor("#102030"));
        builder->saveButton()->click();
        QCOMPARE(h->themes->themes().first().nodeColors.at(2).fillGradient, std::optional<QString>("#102030"));
    }

    void presetReplacesEverything()
    {
        open();
        // There is one preset tile per built-in theme, each named "preset_" followed by the theme
        // id.
        QCOMPARE(builder->findChildren<ThemePresetTile *>().size(), Theme::builtIn().size());
        auto *forest = builder->findChild<ThemePresetTile *>("preset_forest");
        QVERIFY(forest);
        QTest::mouseClick(forest, Qt::LeftButton);
        // A preset names the draft after the theme with " Custom" added, while the header stays
        // "New Theme" because no stored theme is being edited.
        QCOMPARE(builder->nameField()->text(), QStringLiteral("Forest Custom"));
        QCOMPARE(builder->header()->text(), QStringLiteral("New Theme"));
        builder->saveButton()->click();
        const CustomTheme saved = h->themes->themes().first();
        const Theme &theme = Theme::withId("forest");
        // The saved theme takes the preset's background, edge colour, level count and colours.
        QCOMPARE(saved.background, theme.background);
        QCOMPARE(saved.edgeColor, theme.edgeColor);
        QCOMPARE(saved.nodeColors.size(), theme.nodeColors.size());
        QCOMPARE(saved.nodeColors.first().fill, theme.nodeColors.first().fill);
    }

    // Every preset tile shows its theme's whole name, the builder at its smallest included.
    void presetTilesShowWholeNames()
    {
        open();
        // Shrinks the builder to its minimum size hint and processes events so the layout settles
        // before the tiles are measured.
        builder->resize(builder->minimumSizeHint());
        QCoreApplication::processEvents();
        const QList<ThemePresetTile *> tiles = builder->findChildren<ThemePresetTile *>();
        QVERIFY(!tiles.isEmpty());
        for (const ThemePresetTile *tile : tiles)
            QCOMPARE(tile->shownName(), tile->theme().name);
    }

    void presetWhileEditingUpdatesTheEditedTheme()
    {
        storeThemes({ sampleTheme("A"), sampleTheme("B") });
        open(sampleTheme("B"));
        // Clicking a preset while editing replaces the form but not the id being edited.
        QTest::mouseClick(builder->findChild<ThemePresetTile *>("preset_sunset"), Qt::LeftButton);
        QCOMPARE(builder->saveButton()->text(), QStringLiteral("Update"));
        builder->saveButton()->click();
        // The preset's values replace B in place, under id B, with no new theme added.
        QCOMPARE(h->themes->themes().size(), 2);
        QCOMPARE(h->themes->themes().at(1).id, QStringLiteral("B"));
        QCOMPARE(h->themes->themes().at(1).name, QStringLiteral("Sunset Custom"));
        QCOMPARE(h->themes->themes().at(1).background, Theme::withId("sunset").background);
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStoresNothing()
    {
        QFETCH(bool, escape);
        const CustomTheme a = sampleTheme("A");
        storeThemes({ a });
        open(a);
        QTest::keyClicks(builder->nameField(), " changed");
        builder->addLevelButton()->click();
        QSignalSpy dismissed(builder.get(), &ThemeBuilderView::dismissed);
        if (escape)
            QTest::keyClick(builder->nameField(), Qt::Key_Escape);
        else
            builder->cancelButton()->click();
        QCOMPARE(dismissed.size(), 1);
        // Neither the typed name nor the added level reached the store or the settings.
        QCOMPARE(h->themes->themes(), QList<CustomTheme> { a });
        QCOMPARE(storedOnDisk(), QList<CustomTheme> { a });
        // Cancel leaves the builder state as it was and does not clear the editing theme.
        QCOMPARE(h->builderState.editingTheme(), std::optional<CustomTheme>(a)); // left as it was

        // The next "New Theme…" starts from the defaults again.
        h->builderState.setEditingTheme(std::nullopt);
        // A builder on the stack is enough to read its starting fields; it is never shown.
        ThemeBuilderView fresh(*h->themes, h->builderState);
        QCOMPARE(fresh.nameField()->text(), QStringLiteral("My Theme"));
        // The defaults have five levels, as "L0" to "L4" in the first test.
        QCOMPARE(fresh.levelEditors().size(), 5);
    }

    // A theme deleted (in the theme manager) while the builder edits it is not lost on Update.
    void updateOfADeletedThemeAppendsIt()
    {
        const CustomTheme a = sampleTheme("A"), b = sampleTheme("B"), c = sampleTheme("C");
        storeThemes({ a, b, c });
        open(b);
        // B is removed from the store and the settings while the builder still holds it.
        h->themes->removeWithId("B");
        h->themes->save();
        QTest::keyClicks(builder->nameField(), " kept");
        builder->saveButton()->click();
        const QList<CustomTheme> stored = h->themes->themes();
        QCOMPARE(stored.size(), 3);
        // The remaining themes keep their order, and B is appended at the end under its own id
        // rather than being dropped.
        QCOMPARE(stored.at(0), a);
        QCOMPARE(stored.at(1), c);
        QCOMPARE(stored.at(2).id, QStringLiteral("B"));
        QCOMPARE(stored.at(2).name, QStringLiteral("Theme B kept"));
        QCOMPARE(storedOnDisk(), stored);
        QVERIFY(!h->builderState.editingTheme());
    }

    // A new edit request while the builder is open: it loads the requested theme (or the
    // defaults), asking first when that would lose changes; what it saves is what it shows.
    void newEditRequestWhileOpen_data()
    {
        // Each row gives whether the form was changed, the requested theme, the button to click if
        // a question appears, whether one must appear, and the name and header expected
        // afterwards.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("requested"); // "" for "New Theme…"
        QTest::addColumn<QString>("answer"); // button clicked when asked
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("header");
        QTest::newRow("unchanged: loads the other theme") << false << "B"
                                                          << "" << false << "Theme B"
                                                          << "Edit Theme";
        QTest::newRow("unchanged: new theme") << false << ""
                                              << "" << false << "My Theme"
                                              << "New Theme";
        QTest::newRow("changed, discard") << true << "B"
                                          << "Discard Changes" << true << "Theme B"
                                          << "Edit Theme";
        // Keep Editing leaves the changed form as it was, still showing "Theme A!" with A's id.
        QTest::newRow("changed, keep editing") << true << "B"
                                               << "Keep Editing" << true << "Theme A!"
                                               << "Edit Theme";
        QTest::newRow("changed, new theme, discard") << true << ""
                                                     << "Discard Changes" << true << "My Theme"
                                                     << "New Theme";
        // Asking for the theme already being edited raises no question and keeps the changes.
        QTest::newRow("changed, the same theme again") << true << "A"
                                                       << "" << false << "Theme A!"
                                                       << "Edit Theme";
    }

    void newEditRequestWhileOpen()
    {
        QFETCH(bool, changed);
        QFETCH(QString, requested);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        QFETCH(QString, shownName);
        QFETCH(QString, header);
        const CustomTheme a = sampleTheme("A"), b = sampleTheme("B");
        storeThemes({ a, b });
        open(a);
        // Typing "!" after A's name makes "Theme A!" and marks the form as changed.
        if (changed)
            QTest::keyClicks(builder->nameField(), "!");
        QCOMPARE(builder->hasUnsavedChanges(), changed);

        QString asked;
        // The answer is queued before the request, because the question opens a modal loop that
        // the request does not return from until the question is answered.
        answerNextQuestion(answer, &asked);
        // An empty requested name stands for a "New Theme…" request with no theme.
        h->builderState.requestEdit(
            requested.isEmpty() ? std::nullopt : std::optional<CustomTheme>(sampleTheme(requested)));
        // When no box appeared, the queued timer runs here and finds nothing to answer.
        QCoreApplication::processEvents(); // lets an unasked answer pass harmlessly
        QCOMPARE(!asked.isEmpty(), asks);
        if (asks)
            QVERIFY(asked.contains(QStringLiteral("Theme A")));
        QCOMPARE(builder->nameField()->text(), shownName);
        QCOMPARE(builder->header()->text(), header);

        // Saving writes the theme the form shows, under the id it was loaded with.
        builder->saveButton()->click();
        const QList<CustomTheme> stored = h->themes->themes();
        // A new theme is appended as a third theme; an edit replaces A or B in place, and the
        // saved entry is found by its shown name.
        if (header == QLatin1String("New Theme")) {
            QCOMPARE(stored.size(), 3);
            QCOMPARE(stored.last().name, shownName);
        } else {
            QCOMPARE(stored.size(), 2);
            const CustomTheme &saved = shownName.startsWith("Theme A") ? stored.at(0) : stored.at(1);
            QCOMPARE(saved.name, shownName);
        }
    }
};

QTEST_MAIN(ThemeBuilderViewTest)
#include "tst_ThemeBuilderView.moc"
