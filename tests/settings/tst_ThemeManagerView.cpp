/*
 * Tests ThemeManagerView on real widgets over a fresh SettingsHarness made in init. open() builds
 * the view over the harness's store and builder state. Its open-window callback only records ids
 * in h->opened, so hand-overs can be checked without opening windows. Themes go into the store
 * through storeThemes before open() when a test needs existing rows. The last test instead swaps
 * the shared SettingsServices for the harness's own and drives the application's windows by id,
 * restoring the services at its end.
 */
#include "TestSupport.h"

#include "app/AppWindows.h"
#include "settings/SettingsWindow.h"
#include "settings/ThemeBuilderView.h"
#include "settings/ThemeManagerRow.h"
#include "settings/ThemeManagerView.h"
#include "settings/ThemeSwatchStrip.h"

#include "SettingsTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

// The theme manager on real widgets: the empty state, one row per custom theme in stored
// order, Edit and New Theme handing over to the builder, deleting; and, through the
// application's windows by id, the way from the settings window to a saved theme.
class ThemeManagerViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsHarness> h;
    std::unique_ptr<ThemeManagerView> manager;

    void open()
    {
        manager = std::make_unique<ThemeManagerView>(
            *h->themes, h->builderState, [this](const QString &id) { h->opened.append(id); });
        manager->show();
        // Waiting until the window is exposed gives the labels their final widths, which the size
        // and ellipsis checks rely on.
        QVERIFY(QTest::qWaitForWindowExposed(manager.get()));
    }

    void storeThemes(const QList<CustomTheme> &themes)
    {
        h->themes->setThemes(themes);
        h->themes->save();
    }

    QStringList rowNames() const
    {
        // Each row's name is read from its QLabel whose object name is "name".
        return TestSupport::strings(
            manager->rows(), [](ThemeManagerRow *row) { return row->findChild<QLabel *>("name")->text(); });
    }

    static QStringList ids(const QList<CustomTheme> &themes) { return TestSupport::strings(themes, &CustomTheme::id); }

private slots:
    void init()
    {
        h = std::make_unique<SettingsHarness>();
        // Every test depends on the harness directory being valid, so an invalid one fails at
        // once.
        QVERIFY(h->dir.isValid());
    }

    void cleanup()
    {
        // The view goes first because it was built over the harness's store and builder state.
        manager.reset();
        h.reset();
    }

    void emptyStateUntilAThemeIsSaved()
    {
        open();
        QCOMPARE(manager->size(), QSize(420, 320));
        QVERIFY(manager->showsEmptyState());
        QStringList texts;
        // Labels with empty text are skipped, so only the two lines of text are compared.
        for (QLabel *label : manager->findChild<QWidget *>("emptyState")->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        QCOMPARE(texts, (QStringList { "No custom themes yet", "Create a theme based on any built-in theme." }));
        QCOMPARE(manager->newThemeButton()->text(), QString::fromUtf8("New Theme…"));

        // The view is not reopened: appending to the store alone must replace the empty state with
        // a row.
        h->themes->append(sampleTheme("A", { "#111111" }, "First"));
        QVERIFY(!manager->showsEmptyState());
        QCOMPARE(rowNames(), QStringList { "First" });
    }

    void rowsInStoredOrder()
    {
        // Six levels, two invalid colour texts, and no levels with markup in the name, one theme
        // for each of the checks below.
        storeThemes({ sampleTheme("A", QStringList(6, "#123456"), "Six"), sampleTheme("B", { "#1", "#2" }, "Two"),
            sampleTheme("C", {}, "<b>None</b>") });
        open();
        QCOMPARE(rowNames(), (QStringList { "Six", "Two", "<b>None</b>" }));
        const QList<ThemeManagerRow *> rows = manager->rows();
        // A strip shows at most four swatches, the first taken from the first level's fill.
        QCOMPARE(rows.at(0)->findChild<ThemeSwatchStrip *>()->swatches().size(), 4);
        QCOMPARE(rows.at(0)->findChild<ThemeSwatchStrip *>()->swatches().first().from, QColor("#123456"));
        QCOMPARE(rows.at(1)->findChild<ThemeSwatchStrip *>()->swatches().size(), 2);
        QCOMPARE(rows.at(2)->findChild<ThemeSwatchStrip *>()->swatches().size(), 0);
        // With no swatches the strip's width is its margin alone, 6.
        QCOMPARE(rows.at(2)->findChild<ThemeSwatchStrip *>()->sizeHint().width(), 6); // its margin only
        // Plain text format means "<b>None</b>" shows literally, not as bold markup.
        QCOMPARE(rows.at(2)->findChild<QLabel *>("name")->textFormat(), Qt::PlainText);
        QCOMPARE(rows.at(0)->editButton()->text(), QStringLiteral("Edit"));
    }

    // A name longer than the row is cut with an ellipsis, not in the middle of a letter; the
    // whole name is in its tool tip.
    void longNameEndsInAnEllipsis()
    {
        const QString longName = QStringLiteral("A very long theme name that goes on and on well beyond the row");
        storeThemes({ sampleTheme("A", { "#111111" }, longName) });
        open();
        const QLabel *name = manager->rows().first()->findChild<QLabel *>("name");
        // The cut name must end in U+2026, the single-character ellipsis.
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        // Dropping the ellipsis must leave a prefix of the full name, so the name is only
        // shortened, never changed.
        QVERIFY(longName.startsWith(name->text().chopped(1)));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());
        QCOMPARE(name->toolTip(), longName);
    }

    void editAndNewHandOverToTheBuilder()
    {
        const CustomTheme b = sampleTheme("B");
        storeThemes({ sampleTheme("A"), b });
        open();
        // Edit on the second row must set that exact theme as the one being edited and ask for the
        // builder window.
        manager->rows().at(1)->editButton()->click();
        QCOMPARE(h->builderState.editingTheme(), std::optional<CustomTheme>(b));
        QCOMPARE(h->opened, QStringList { "theme-builder" });
        manager->newThemeButton()->click();
        // New Theme clears the edited theme, so the builder starts a new one rather than editing
        // B.
        QCOMPARE(h->builderState.editingTheme(), std::nullopt);
        QCOMPARE(h->opened, (QStringList { "theme-builder", "theme-builder" }));
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("the middle of three") << QStringList { "A", "B", "C" } << 1 << QStringList { "A", "C" };
        QTest::newRow("the only one") << QStringList { "A" } << 0 << QStringList {};
        // Deleting one row removes every entry with its id, so both A entries go.
        QTest::newRow("every entry with that id") << QStringList { "A", "B", "A" } << 0 << QStringList { "B" };
    }

    void deleting()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        QList<CustomTheme> themes;
        for (const QString &id : stored)
            themes << sampleTheme(id);
        storeThemes(themes);
        open();
        manager->rows().at(deleted)->deleteButton()->click();
        QCOMPARE(ids(h->themes->themes()), left);
        QCOMPARE(ids(CustomThemeStore(*h->settings).themes()), left); // stored at once
        QCOMPARE(manager->rows().size(), left.size());
        QCOMPARE(manager->showsEmptyState(), left.isEmpty());
        QVERIFY(h->opened.isEmpty());
        // Deleting opens no window and leaves no theme set for editing.
        QVERIFY(!h->builderState.editingTheme());
    }

    // Through the application's windows by id, over the harness's settings.
    void fromTheSettingsWindowToASavedTheme()
    {
        SettingsServices &shared = SettingsServices::shared();
        // The shared services are copied so they can be put back at the end; other tests see the
        // originals.
        const SettingsServices saved = shared;
        SettingsServices ours = h->services();
        ours.openWindow = [](const QString &id) { AppWindows::shared().open(id); }; // the application's windows
        shared = ours;

        AppWindows &windows = AppWindows::shared();
        QWidget *settingsFrame = windows.open(AppWindows::settingsId());
        auto *settings = settingsFrame->findChild<SettingsWindow *>();
        QVERIFY(settings);
        auto *manage = settings->findChild<QPushButton *>("manageThemes");
        manage->click();
        // A second click must reuse the open manager; the count below checks that only one is
        // visible.
        manage->click();
        QWidget *managerFrame = windows.window(AppWindows::themeManagerId());
        QVERIFY(managerFrame && managerFrame->isVisible());
        int managers = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            managers += w->isVisible() && w->findChild<ThemeManagerView *>() ? 1 : 0;
        QCOMPARE(managers, 1);
        QCOMPARE(managerFrame->minimumSize(), managerFrame->maximumSize()); // not resizable

        auto *managerView = managerFrame->findChild<ThemeManagerView *>();
        managerView->newThemeButton()->click();
        QPointer<QWidget> builderFrame = windows.window(AppWindows::themeBuilderId());
        QVERIFY(builderFrame && builderFrame->isVisible());
        auto *builder = builderFrame->findChild<ThemeBuilderView *>();
        // Key clicks append to the prefilled "My Theme", giving "My Theme Two".
        QTest::keyClicks(builder->nameField(), " Two");

        // "New Theme…" again brings the open builder to the front; no second one, form kept.
        managerView->newThemeButton()->click();
        QCOMPARE(windows.window(AppWindows::themeBuilderId()), builderFrame.data());
        QCOMPARE(builder->nameField()->text(), QStringLiteral("My Theme Two"));

        builder->saveButton()->click();
        // Posted deferred deletes are delivered here, so a builder closed through deleteLater is
        // destroyed and the QPointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!builderFrame); // closed and gone
        QCOMPARE(managerView->rows().size(), 1);
        // Saving in the builder must refresh both the manager's rows and the settings window's
        // count.
        QCOMPARE(settings->findChild<QLabel *>("customThemeCount")->text(), QStringLiteral("1 custom"));

        // Deleting it in the manager updates the open settings window.
        managerView->rows().first()->deleteButton()->click();
        // At zero custom themes the count label is hidden rather than showing "0 custom".
        QVERIFY(settings->findChild<QLabel *>("customThemeCount")->isHidden());

        managerFrame->close();
        settingsFrame->close();
        // The closed frames are destroyed before the services they use are restored.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared = saved;
    }
};

QTEST_MAIN(ThemeManagerViewTest)
#include "tst_ThemeManagerView.moc"
