/*
 * Tests the settings window on real widgets over a temporary settings file held by a fresh
 * SettingsHarness per test. open() builds the window from the harness services and waits until it
 * is exposed. Each test then drives controls as a user would: by key clicks, the wheel, combo
 * choices or tab switches. It checks both the live settings and what the harness reports as stored
 * on disk. cleanup() drops the window before the harness and puts the appearance back to the
 * system mode, so no test inherits another's palette or files.
 */
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/SettingsWindow.h"
#include "settings/ThemePreviewRow.h"
#include "widgets/Appearance.h"

#include "SettingsTestSupport.h"
#include "TurnWheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>

namespace {

// How a test changes a control, as a user does.
enum class Action { choose, click, sliderEnd, sliderHome, sliderRight };

} // namespace

// Registers Action with the meta-type system so QTest data columns can carry it and QFETCH can
// read it back.
Q_DECLARE_METATYPE(Action)

// The settings window on real widgets over settings in a temporary file: every control writes
// its key at once and nothing else, the defaults and stored values show, the appearance
// applies at once, and the theme section follows the custom-theme store.
class SettingsWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHarness> h;
    // Rebuilt by open() in each test and reset in cleanup() before the harness, so the window
    // never outlives the settings it writes to.
    std::unique_ptr<SettingsWindow> window;

    // Every test that needs the window calls this first; QVERIFY inside returns from open() only,
    // so a window that never shows fails the test at this check.
    void open()
    {
        window = std::make_unique<SettingsWindow>(h->services());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Finds a control by its object name, which the tests take to be the settings key it writes; a
    // missing control logs a warning and returns null, and the caller's QVERIFY or dereference
    // then fails.
    template <typename T> T *control(const QString &key) const
    {
        T *found = window->findChild<T *>(key);
        if (!found)
            qWarning("no control %s", qPrintable(key));
        return found;
    }

    // Shows the tab that holds the control, as the user would before using it.
    void showTabOf(QWidget *control)
    {
        // Keys and the wheel reach only a control on the visible page, so the page holding the
        // control is made current first; the loop ends on the last tab that contains it.
        QTabWidget *tabs = window->tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control))
                tabs->setCurrentIndex(i);
    }

    // The value texts beside the sliders are found by names such as "nodeCornerRadiusText".
    QLabel *label(const QString &name) const { return window->findChild<QLabel *>(name); }

private slots:
    void init()
    {
        // A new harness per test gives each test an empty temporary directory, so stored keys from
        // one test never show in the next.
        h = std::make_unique<SettingsHarness>();
        QVERIFY(h->dir.isValid());
    }

    void cleanup()
    {
        window.reset();
        h.reset();
        // Undoes a palette or style change made by choosing Dark or Light, since QApplication
        // state lasts across tests in one process.
        Appearance::apply(Appearance::Mode::system);
    }

    void tabsAndFrame()
    {
        open();
        QTabWidget *tabs = window->tabs();
        // Four tabs in this order; each must carry an icon, and the first tab is current on
        // opening.
        QCOMPARE(tabs->count(), 4);
        const QStringList titles { "General", "Appearance", "Interaction", "AI" };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tabs->tabText(i), titles.at(i));
            QVERIFY(!tabs->tabIcon(i).isNull());
        }
        QCOMPARE(tabs->currentIndex(), 0);
        // The tab widget has a fixed 480 by 500 size, and the window must be strictly larger on
        // both axes.
        QCOMPARE(tabs->size(), QSize(480, 500));
        QVERIFY(window->width() > 480 && window->height() > 500); // a margin around the tabs
    }

    // Each control writes its own key, with the value and type of its field, the moment the
    // user changes it; nothing else is written.
    void eachControlWritesItsKey_data()
    {
        // Each row names a key, how to change its control, the combo text to choose (empty for
        // other actions) and the value expected in settings with its type: strings for combos,
        // bools for checkboxes, doubles for sliders.
        QTest::addColumn<QString>("key");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("defaultLayout") << "defaultLayout" << Action::choose << "Radial" << QVariant("radial");
        QTest::newRow("sidebarDefaultOpen") << "sidebarDefaultOpen" << Action::click << "" << QVariant(false);
        QTest::newRow("sidebarDefaultTab") << "sidebarDefaultTab" << Action::choose << "Outline" << QVariant("outline");
        QTest::newRow("defaultExportFormat") << "defaultExportFormat" << Action::choose << "Markdown" << QVariant("md");
        QTest::newRow("appearance") << "appearance" << Action::choose << "Light" << QVariant("light");
        QTest::newRow("showMiniMap") << "showMiniMap" << Action::click << "" << QVariant(false);
        QTest::newRow("showBreadcrumbs") << "showBreadcrumbs" << Action::click << "" << QVariant(false);
        QTest::newRow("animationsEnabled") << "animationsEnabled" << Action::click << "" << QVariant(false);
        // The radius slider runs 0 to 20 in steps of one from a default of 6, so End gives 20.0,
        // Home 0.0 and one Right 7.0.
        QTest::newRow("nodeCornerRadius, top") << "nodeCornerRadius" << Action::sliderEnd << "" << QVariant(20.0);
        QTest::newRow("nodeCornerRadius, bottom") << "nodeCornerRadius" << Action::sliderHome << "" << QVariant(0.0);
        QTest::newRow("nodeCornerRadius, one step") << "nodeCornerRadius" << Action::sliderRight << "" << QVariant(7.0);
        // The thickness slider stores its position divided by ten: the default position 10 is 1.0,
        // End gives 2.0, Home gives 0.5 (position 5), and one Right gives 11, that is 1.1.
        QTest::newRow("edgeThicknessScale, top") << "edgeThicknessScale" << Action::sliderEnd << "" << QVariant(2.0);
        QTest::newRow("edgeThicknessScale, bottom")
            << "edgeThicknessScale" << Action::sliderHome << "" << QVariant(0.5);
        QTest::newRow("edgeThicknessScale, one step")
            << "edgeThicknessScale" << Action::sliderRight << "" << QVariant(1.1);
        // Combo rows choose by the shown text and expect the stored id, which differs in case and
        // sometimes in word, as "Markdown" to "md".
        QTest::newRow("defaultTheme") << "defaultTheme" << Action::choose << "Forest" << QVariant("forest");
        QTest::newRow("editOnDoubleClick") << "editOnDoubleClick" << Action::click << "" << QVariant(false);
        QTest::newRow("createChildOnTab") << "createChildOnTab" << Action::click << "" << QVariant(false);
        // Checkboxes start checked, so one Space press unchecks them and false is expected.
        QTest::newRow("ai_provider") << "ai_provider" << Action::choose << "OpenAI" << QVariant("openai");
    }

    void eachControlWritesItsKey()
    {
        QFETCH(QString, key);
        QFETCH(Action, action);
        QFETCH(QString, option);
        QFETCH(QVariant, expected);
        open();
        QWidget *widget = control<QWidget>(key);
        QVERIFY(widget);
        showTabOf(widget);
        switch (action) {
        case Action::choose:
            // A choose row on a control that is not a combo box passes null to chooseOption, and
            // the QVERIFY then fails.
            QVERIFY(chooseOption(qobject_cast<QComboBox *>(widget), option));
            break;
        case Action::click:
            QTest::keyClick(widget, Qt::Key_Space);
            break;
        case Action::sliderEnd:
            QTest::keyClick(widget, Qt::Key_End);
            break;
        case Action::sliderHome:
            QTest::keyClick(widget, Qt::Key_Home);
            break;
        case Action::sliderRight:
            QTest::keyClick(widget, Qt::Key_Right);
            break;
        }
        // In this run, with the field's type; in the file, for the next run.
        const QVariant now = h->settings->value(key);
        // Compares the type first, so a slider writing "7" as text or an int would fail even
        // though it compares equal as a QVariant.
        QCOMPARE(now.typeId(), expected.typeId());
        QCOMPARE(now, expected);
        // Proves that the change wrote exactly one key and that showing the window wrote nothing
        // else.
        QCOMPARE(h->storedKeys(), QStringList { key });
        QCOMPARE(h->storedValue(key).toString(), expected.toString());
        // A new SettingsStore opened on the same file must read the value too.
        QCOMPARE(SettingsStore(h->settingsPath).value(key).toString(), expected.toString());
    }

    // The wheel turned over a control the user never went into scrolls the page and writes
    // nothing; once the control has the focus, the wheel changes it.
    void wheelPassesControlsWithoutFocus_data()
    {
        QTest::addColumn<QString>("key");
        // One combo box, the theme picker and both sliders all take the same wheel rule.
        QTest::newRow("combo box") << "defaultLayout";
        QTest::newRow("theme picker") << "defaultTheme";
        QTest::newRow("slider") << "nodeCornerRadius";
        QTest::newRow("another slider") << "edgeThicknessScale";
    }

    void wheelPassesControlsWithoutFocus()
    {
        QFETCH(QString, key);
        open();
        QWidget *widget = control<QWidget>(key);
        QVERIFY(widget);
        showTabOf(widget);
        // StrongFocus, unlike WheelFocus, takes focus only from tab and click, so turning the
        // wheel over the control leaves it unfocused.
        QCOMPARE(widget->focusPolicy(), Qt::StrongFocus); // the wheel alone gives no focus
        for (int notch = 0; notch < 3; ++notch)
            turnWheel(widget, -1);
        // After three notches the control has changed nothing, so the page took the wheel instead.
        QVERIFY(h->storedKeys().isEmpty());

        // Focus is only granted inside the active window, so the window is made active before the
        // control takes focus.
        QApplication::setActiveWindow(window.get());
        widget->setFocus(Qt::TabFocusReason);
        // Focus arrives through events, so this waits for it rather than checking once.
        QTRY_VERIFY(widget->hasFocus());
        turnWheel(widget, -1);
        // One notch over the focused control now stores its key and only that key.
        QCOMPARE(h->storedKeys(), QStringList { key });
    }

    void firstLaunchShowsTheDefaultsAndWritesNothing()
    {
        open();
        // Each tab is visited in turn, so that showing every page is part of what must write
        // nothing.
        for (int i = 0; i < window->tabs()->count(); ++i)
            window->tabs()->setCurrentIndex(i);
        QCOMPARE(control<QComboBox>("defaultLayout")->currentText(), QStringLiteral("Tree (Horizontal)"));
        QVERIFY(control<QCheckBox>("sidebarDefaultOpen")->isChecked());
        QCOMPARE(control<QComboBox>("sidebarDefaultTab")->currentText(), QStringLiteral("AI Chat"));
        QCOMPARE(control<QComboBox>("defaultExportFormat")->currentText(), QStringLiteral("JSON"));
        QCOMPARE(control<QComboBox>("appearance")->currentText(), QStringLiteral("System"));
        for (const char *key :
            { "showMiniMap", "showBreadcrumbs", "animationsEnabled", "editOnDoubleClick", "createChildOnTab" })
            QVERIFY2(control<QCheckBox>(key)->isChecked(), key);
        // The default radius 6 shows as "6px", and the default thickness position 10 shows as
        // "1.0x".
        QCOMPARE(label("nodeCornerRadiusText")->text(), QStringLiteral("6px"));
        QCOMPARE(label("edgeThicknessScaleText")->text(), QStringLiteral("1.0x"));
        QCOMPARE(control<QSlider>("nodeCornerRadius")->value(), 6);
        QCOMPARE(control<QSlider>("edgeThicknessScale")->value(), 10);
        QCOMPARE(control<QComboBox>("defaultTheme")->currentText(), QStringLiteral("Corvanta"));
        // The preview row is shown for the default built-in theme.
        QVERIFY(!control<QWidget>("defaultThemePreview")->isHidden());
        QCOMPARE(control<QComboBox>("ai_provider")->currentText(), QStringLiteral("Smart (Offline)"));
        QVERIFY(h->storedKeys().isEmpty());
    }

    void storedValuesShow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        // The stored value is compared with option ids exactly, so a different case or an unknown
        // id selects nothing rather than falling back to a default.
        QTest::addColumn<int>("index"); // -1: no selection
        QTest::newRow("layout") << "defaultLayout" << QVariant("orgChart") << 4;
        QTest::newRow("unknown layout") << "defaultLayout" << QVariant("manual") << -1;
        QTest::newRow("appearance") << "appearance" << QVariant("dark") << 2;
        QTest::newRow("appearance, other case") << "appearance" << QVariant("Dark") << -1;
        QTest::newRow("export") << "defaultExportFormat" << QVariant("opml") << 4;
        QTest::newRow("provider") << "ai_provider" << QVariant("demo") << 3;
        QTest::newRow("unknown provider") << "ai_provider" << QVariant("gemini") << -1;
    }

    void storedValuesShow()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, index);
        // The value is written before open(), so the window must read it while it is being built.
        h->settings->setValue(key, stored);
        open();
        QCOMPARE(control<QComboBox>(key)->currentIndex(), index);
        // Showing a value, even one no option matches, corrects nothing.
        QCOMPARE(h->storedValue(key), stored);
    }

    void storedNumbersShow_data()
    {
        QTest::addColumn<QVariant>("radius");
        QTest::addColumn<QVariant>("thickness");
        QTest::addColumn<int>("radiusPosition");
        QTest::addColumn<int>("thicknessPosition");
        QTest::addColumn<QString>("radiusText");
        QTest::addColumn<QString>("thicknessText");
        // Numbers and numeric text both set the slider position: 1.7 becomes position 17, and
        // "0.5" becomes position 5.
        QTest::newRow("in range") << QVariant(12.0) << QVariant(1.7) << 12 << 17 << "12px"
                                  << "1.7x";
        QTest::newRow("as text") << QVariant("3") << QVariant("0.5") << 3 << 5 << "3px"
                                 << "0.5x";
        // Values past the ends clamp the slider (99 to 20, 0.1 to the minimum 5), but the text
        // shows the stored value itself.
        QTest::newRow("past the ends") << QVariant(99.0) << QVariant(0.1) << 20 << 5 << "99px"
                                       << "0.1x";
        // Text that is not a number leaves the sliders at their defaults and shows a one-character
        // placeholder in both texts.
        QTest::newRow("not numbers") << QVariant("big") << QVariant("thin") << 6 << 10 << QString(QChar(0x2014))
                                     << QString(QChar(0x2014));
    }

    void storedNumbersShow()
    {
        QFETCH(QVariant, radius);
        QFETCH(QVariant, thickness);
        QFETCH(int, radiusPosition);
        QFETCH(int, thicknessPosition);
        QFETCH(QString, radiusText);
        QFETCH(QString, thicknessText);
        h->settings->setValue("nodeCornerRadius", radius);
        h->settings->setValue("edgeThicknessScale", thickness);
        open();
        QCOMPARE(control<QSlider>("nodeCornerRadius")->value(), radiusPosition);
        QCOMPARE(control<QSlider>("edgeThicknessScale")->value(), thicknessPosition);
        QCOMPARE(label("nodeCornerRadiusText")->text(), radiusText);
        QCOMPARE(label("edgeThicknessScaleText")->text(), thicknessText);
        // Clamping the slider on display must not rewrite the stored radius.
        QCOMPARE(h->storedValue("nodeCornerRadius").toString(), radius.toString());
    }

    void sliderTextsFollowTheSlider()
    {
        open();
        auto *thickness = control<QSlider>("edgeThicknessScale");
        showTabOf(thickness);
        // One Left press moves the thickness slider from 10 to 9, so the text reads "0.9x" and 0.9
        // is stored as a double.
        QTest::keyClick(thickness, Qt::Key_Left);
        QCOMPARE(label("edgeThicknessScaleText")->text(), QStringLiteral("0.9x"));
        QCOMPARE(h->settings->value("edgeThicknessScale").toDouble(), 0.9);
        QTest::keyClick(thickness, Qt::Key_End);
        QCOMPARE(label("edgeThicknessScaleText")->text(), QStringLiteral("2.0x"));
        auto *radius = control<QSlider>("nodeCornerRadius");
        // The radius slider's range and step are checked directly, since its stored values equal
        // the slider positions.
        QCOMPARE(radius->singleStep(), 1);
        QCOMPARE(radius->minimum(), 0);
        QCOMPARE(radius->maximum(), 20);
        QTest::keyClick(radius, Qt::Key_Home);
        QCOMPARE(label("nodeCornerRadiusText")->text(), QStringLiteral("0px"));
    }

    void aValueChangedElsewhereShowsWhenTheWindowIsActive()
    {
        open();
        h->settings->setValue("ai_provider", "claude");
        // Writes go straight to the settings behind the window; the next check shows that the
        // controls do not refresh at once.
        h->settings->setValue("showMiniMap", false);
        QVERIFY(control<QCheckBox>("showMiniMap")->isChecked());
        // Activating another window and then the settings window again is what makes the window
        // re-read the settings.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The stored id "claude" shows under its display text.
        QCOMPARE(control<QComboBox>("ai_provider")->currentText(), QStringLiteral("Claude (Anthropic)"));
        QVERIFY(!control<QCheckBox>("showMiniMap")->isChecked());
    }

    void appearanceAppliesAtOnce()
    {
        const QPalette before = QApplication::palette();
        open();
        // Opening the window and its tabs must not apply the stored appearance again.
        QCOMPARE(QApplication::palette(), before); // showing the tab applies nothing
        auto *appearance = control<QComboBox>("appearance");
        showTabOf(appearance);
        QVERIFY(chooseOption(appearance, "Dark"));
        // Dark switches the application style to Fusion and sets a dark window colour, with
        // lightness under 100.
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
        QCoreApplication::processEvents(); // the windows learn of the new palette through posted events
        QVERIFY(window->palette().color(QPalette::Window).lightness() < 100); // this window too
        QVERIFY(chooseOption(appearance, "Light"));
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 150);
        // System restores exactly the palette from before the test, and the stored value is
        // "system".
        QVERIFY(chooseOption(appearance, "System"));
        QCOMPARE(QApplication::palette(), before);
        QCOMPARE(h->settings->value("appearance").toString(), QStringLiteral("system"));
    }

    // A custom theme's name, however long, never widens the Appearance tab past the window:
    // the sliders' value texts and the custom count stay in sight.
    void aLongCustomThemeNameKeepsTheTabInsideTheWindow()
    {
        // A custom theme named with 120 wide characters is added before opening, so the picker
        // sizes itself to that entry.
        h->themes->append(sampleTheme("L1", { "#101010" }, QString(120, QLatin1Char('W'))));
        open();
        auto *picker = control<QComboBox>("defaultTheme");
        showTabOf(picker);
        // Each tab page is taken to be a scroll area; its content must fit the viewport width, and
        // the failure message prints both widths.
        auto *page = qobject_cast<QScrollArea *>(window->tabs()->currentWidget());
        QVERIFY(page);
        QVERIFY2(page->widget()->width() <= page->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(page->widget()->width()).arg(page->viewport()->width())));
        const QLabel *count = label("customThemeCount");
        // The right edge of the custom count label is mapped into the viewport, and it must not
        // lie past the viewport's width.
        QVERIFY(count->mapTo(page->viewport(), QPoint(count->width(), 0)).x() <= page->viewport()->width());
    }

    void customThemesInThePicker()
    {
        open();
        auto *picker = control<QComboBox>("defaultTheme");
        auto *count = label("customThemeCount");
        const int builtIn = int(Theme::builtIn().size());
        // With no custom themes the picker holds only the built-in themes, and the count label is
        // hidden.
        QCOMPARE(picker->count(), builtIn); // no separator, no custom entries
        QVERIFY(count->isHidden());

        h->themes->append(sampleTheme("A1", { "#101010" }, "Mine"));
        h->themes->append(sampleTheme("B2", { "#202020" }, "Yours"));
        // Adding two themes adds a separator at index builtIn plus one entry each, so "Mine" sits
        // at builtIn + 1 and "Yours" at builtIn + 2.
        QCOMPARE(picker->count(), builtIn + 3);
        QCOMPARE(picker->itemText(builtIn + 1), QStringLiteral("Mine"));
        // Custom entries carry their theme id with the "custom_" prefix as item data, and that
        // string is what gets stored.
        QCOMPARE(picker->itemData(builtIn + 2).toString(), QStringLiteral("custom_B2"));
        QVERIFY(!count->isHidden());
        QCOMPARE(count->text(), QStringLiteral("2 custom"));

        showTabOf(picker);
        QVERIFY(chooseOption(picker, "Yours"));
        QCOMPARE(h->settings->value("defaultTheme").toString(), QStringLiteral("custom_B2"));
        auto *preview = window->findChild<ThemePreviewRow *>("defaultThemePreview");
        QCOMPARE(preview->swatches().size(), 1);
        // The preview draws one swatch per level of the chosen theme; here one, with the colour
        // #202020.
        QCOMPARE(preview->swatches().first().from, QColor(0x20, 0x20, 0x20));

        // Deleted elsewhere (the theme manager): the list and the count follow at once; the
        // stored id stays, with no selection and no preview.
        h->themes->removeWithId("B2");
        QCOMPARE(count->text(), QStringLiteral("1 custom"));
        QCOMPARE(picker->count(), builtIn + 2);
        QCOMPARE(picker->currentIndex(), -1);
        QVERIFY(preview->isHidden());
        QCOMPARE(h->settings->value("defaultTheme").toString(), QStringLiteral("custom_B2"));
    }

    void previewOfTheDefaultTheme_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("swatches"); // -1: no preview row
        QTest::addColumn<int>("selected"); // picker index, -1 for none
        const int builtIn = int(Theme::builtIn().size());
        // Eight levels are capped at five swatches; the EIGHT entry sits at builtIn + 1, just
        // after the separator.
        QTest::newRow("eight levels show five") << "custom_EIGHT" << 5 << builtIn + 1;
        QTest::newRow("two levels show two") << "custom_TWO" << 2 << builtIn + 2;
        // An id without the prefix still finds the custom theme for the preview, but matches no
        // picker entry.
        QTest::newRow("bare custom id: preview, no selection") << "TWO" << 2 << -1;
        QTest::newRow("unknown: neither") << "sepia" << -1 << -1;
    }

    void previewOfTheDefaultTheme()
    {
        QFETCH(QString, stored);
        QFETCH(int, swatches);
        QFETCH(int, selected);
        h->themes->append(sampleTheme("EIGHT", QStringList(8, "#445566")));
        h->themes->append(sampleTheme("TWO", { "#445566", "#778899" }));
        h->settings->setValue("defaultTheme", stored);
        open();
        // Index 1 is the Appearance tab; it is made current so the preview's visibility can be
        // checked.
        window->tabs()->setCurrentIndex(1);
        auto *preview = window->findChild<ThemePreviewRow *>("defaultThemePreview");
        // Visible when a swatch count is expected, hidden for the unknown id.
        QCOMPARE(preview->isVisible(), swatches >= 0);
        if (swatches >= 0)
            QCOMPARE(preview->swatches().size(), swatches);
        QCOMPARE(control<QComboBox>("defaultTheme")->currentIndex(), selected);
    }

    void manageThemesOpensTheThemeManager()
    {
        open();
        auto *manage = window->findChild<QPushButton *>("manageThemes");
        // The button text ends in a single ellipsis character, not three dots.
        QCOMPARE(manage->text(), QString::fromUtf8("Manage Themes…"));
        manage->click();
        // The harness records every screen the window asks to open, and only the theme manager
        // must appear.
        QCOMPARE(h->opened, QStringList { "theme-manager" });
    }

    // Whether a key is stored is asked when its tab shows it, not before; showing it, however
    // often, reads no key (which could make a locked keyring prompt) and stores nothing.
    void keysAreAskedForWhenTheirTabShows()
    {
        h->keys.keys.insert("ai_claude_key", "sk-claude");
        h->settings->setValue("ai_provider", "claude");
        open();
        // The harness counts presence checks, reads, saves and removals of keys separately;
        // opening the window on the General tab checks none.
        QCOMPARE(h->keys.presences, 0);
        window->tabs()->setCurrentWidget(window->aiTab());
        // Each showing of the AI tab checks presence once, so leaving and returning makes two.
        QCOMPARE(h->keys.presences, 1);
        window->tabs()->setCurrentIndex(0);
        window->tabs()->setCurrentWidget(window->aiTab());
        QCOMPARE(h->keys.presences, 2);
        QCOMPARE(h->keys.reads, 0);
        auto *field = window->aiTab()->findChild<QLineEdit *>("ai_claude_keyField");
        QCOMPARE(field->text(), QString());
        // A stored key is shown only as a placeholder, with the field itself left empty.
        QCOMPARE(field->placeholderText(), ApiKeyField::storedText());
        QCOMPARE(h->keys.saves, 0);
        QCOMPARE(h->keys.removals, 0);
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "tst_SettingsWindow.moc"
