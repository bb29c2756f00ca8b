/*
 * Drives the navigation panels and sheets of a real main window that WindowHarness builds from a
 * map and a hash of stored settings. Each test shows the window and finds the panel with
 * findChild. It then acts in one of three ways: by posting a command name through
 * CommandCenter::shared(), by writing a setting, or by calling the panel directly. Finally it
 * checks both the widget and the WindowState or editor flag that the widget is expected to mirror.
 */
#include "AppTestSupport.h"

#include "app/WindowState.h"
#include "canvas/CanvasView.h"
#include "editor/CommandCenter.h"
#include "panels/BreadcrumbBar.h"
#include "panels/CommandPalette.h"
#include "panels/MiniMapView.h"
#include "panels/OnboardingView.h"
#include "panels/OutlineModel.h"
#include "panels/OutlinePanel.h"
#include "panels/SheetRowButton.h"
#include "panels/SidebarView.h"
#include "panels/SmartPasteView.h"

#include <QApplication>
#include <QLineEdit>

// The navigation panels and sheets inside the real main window, reached through their commands.
class HostedPanelsTest : public QObject
{
    Q_OBJECT

    static NamedMap sample()
    {
        // Two topics joined by one edge. The outline test expects one row per topic (2), and the
        // palette and smart-paste tests count nodes starting from these two.
        NamedMap m;
        m.topic("Root", 400, 300).topic("Child", 600, 300).edge("Root", "Child");
        return m;
    }

private slots:
    // "Open sidebar on launch" off starts the window without the sidebar (the stored switch stays
    // as it was left); "Default tab" is the tab it starts on.
    void sidebarStartsAsTheSettingsSay_data()
    {
        // Each row gives the settings stored before launch, whether the sidebar should be shown,
        // and the raw name of the tab it should start on.
        QTest::addColumn<QVariantHash>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tab");
        // Every row marks onboarding as already shown, so the onboarding sheet stays closed while
        // the sidebar is checked.
        const QVariantHash none { { "onboardingShown", true } };
        // Copies the base hash and inserts the given keys over it, so each row differs from the
        // defaults only in what it names.
        const auto with = [&](std::initializer_list<std::pair<const QString, QVariant>> more) {
            QVariantHash stored = none;
            for (const auto &[key, value] : more)
                stored.insert(key, value);
            return stored;
        };
        QTest::newRow("defaults") << none << true << "aiChat";
        QTest::newRow("open on launch off") << with({ { "sidebarDefaultOpen", false } }) << false << "aiChat";
        // A stored showSidebar false wins over sidebarDefaultOpen true, so the window starts
        // closed.
        QTest::newRow("open on launch keeps it closed")
            << with({ { "sidebarDefaultOpen", true }, { "showSidebar", false } }) << false << "aiChat";
        QTest::newRow("outline tab") << with({ { "sidebarDefaultTab", "outline" } }) << true << "outline";
        // Tab names are matched exactly: "Outline" with a capital is not a known tab, so the
        // window falls back to the chat tab.
        QTest::newRow("unknown tab") << with({ { "sidebarDefaultTab", "Outline" } }) << true << "aiChat";
    }
    void sidebarStartsAsTheSettingsSay()
    {
        QFETCH(QVariantHash, stored);
        QFETCH(bool, shown);
        QFETCH(QString, tab);
        WindowHarness h(sample().map, stored);
        QVERIFY(h.showActive());
        auto *sidebar = h->findChild<SidebarView *>();
        QVERIFY(sidebar);
        // Both the window's flag and the widget's visibility are compared, so a flag that says
        // closed while the widget still shows fails the test.
        QCOMPARE(h->windowState()->showSidebar(), shown);
        QCOMPARE(sidebar->isVisible(), shown);
        // The tab is compared as its raw string on both sides: the window's tab and the tab the
        // sidebar actually shows.
        QCOMPARE(SidebarTabs::rawValue(h->windowState()->sidebarTab()), tab);
        QCOMPARE(SidebarTabs::rawValue(sidebar->shownTab()), tab);
        // Starting closed writes nothing: the switch the user left is still there.
        QCOMPARE(h.settings->contains(QStringLiteral("showSidebar")), stored.contains(QStringLiteral("showSidebar")));
    }

    // "Show Mini-Map" and "Show Breadcrumbs" put their overlay on the canvas or take it off at once.
    void navigationOverlaysFollowTheirSettings()
    {
        // The mini-map is stored as off. Breadcrumbs have no stored value and so start shown.
        WindowHarness h(sample().map, { { "onboardingShown", true }, { "showMiniMap", false } });
        QVERIFY(h.showActive());
        auto *canvas = h->findChild<CanvasView *>();
        QVERIFY(canvas);
        // Off means the overlay does not exist at all, not that it is merely hidden: the accessor
        // and a child search both come back empty.
        QVERIFY(!canvas->miniMap() && !canvas->findChild<MiniMapView *>());
        QVERIFY(canvas->breadcrumbBar());
        // Writing the setting is enough for the overlay to appear. No command or event loop runs
        // before the check.
        h.settings->setValue(QStringLiteral("showMiniMap"), true);
        QVERIFY(qobject_cast<MiniMapView *>(canvas->miniMap()));
        QVERIFY(canvas->miniMap()->isVisible());
        h.settings->setValue(QStringLiteral("showBreadcrumbs"), false);
        QVERIFY(!canvas->breadcrumbBar() && !canvas->findChild<BreadcrumbBar *>());
        // Each overlay follows only its own key, so removing the breadcrumbs leaves the mini-map
        // in place.
        QVERIFY(canvas->miniMap());
        h.settings->setValue(QStringLiteral("showBreadcrumbs"), true);
        QVERIFY(qobject_cast<BreadcrumbBar *>(canvas->breadcrumbBar()));
        h.settings->remove(QStringLiteral("showMiniMap"));
        QVERIFY(canvas->miniMap()); // absent: shown
    }

    void outlineCommandShowsTheOutlineTab()
    {
        NamedMap m = sample();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        auto *sidebar = h->findChild<SidebarView *>();
        QVERIFY(sidebar);
        // With no stored tab, the sidebar opens on the chat tab.
        QCOMPARE(sidebar->shownTab(), SidebarTab::aiChat);
        // toggleOutline switches the window's tab to the outline. The sidebar's panel then becomes
        // an OutlinePanel whose model holds one row per topic, 2 for the sample map.
        CommandCenter::shared().post(QStringLiteral("toggleOutline"));
        QCOMPARE(h->windowState()->sidebarTab(), SidebarTab::outline);
        auto *outline = qobject_cast<OutlinePanel *>(sidebar->panel());
        QVERIFY(outline);
        QCOMPARE(outline->model().rowCount(), 2);
        // The tab bar writes the window's tab.
        sidebar->selectTab(SidebarTab::aiChat);
        QCOMPARE(h->windowState()->sidebarTab(), SidebarTab::aiChat);
    }

    void paletteRunsACommandAndCloses()
    {
        NamedMap m = sample();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        // Child is selected, so the palette's delete command removes one of the two topics and
        // leaves 1.
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Child"] });
        CommandCenter::shared().post(QStringLiteral("toggleCommandPalette"));
        auto *palette = h->findChild<CommandPalette *>();
        QVERIFY(palette);
        QVERIFY(palette->isVisible());
        // The search field takes focus on opening, so the typed text goes straight into it.
        QVERIFY(palette->searchField()->hasFocus());
        QTest::keyClicks(static_cast<QWidget *>(palette->searchField()), QStringLiteral("delete"));
        QTest::keyClick(static_cast<QWidget *>(palette->searchField()), Qt::Key_Return);
        QCOMPARE(h.editor().mindMap().nodes.size(), 1);
        QVERIFY(!h->windowState()->showCommandPalette());
    }

    void smartPasteSheetPastes()
    {
        NamedMap m = sample();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        // Three lines of text. The sheet offers two modes, and clicking the second adds one topic
        // per line: 2 + 3 = 5 nodes. The paste also clears the sheet's flag.
        h.editor().openSmartPaste(QStringLiteral("one\ntwo\nthree"));
        auto *sheet = h->findChild<SmartPasteView *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->modeRows().size(), 2);
        sheet->modeRows().at(1)->click();
        QCOMPARE(h.editor().mindMap().nodes.size(), 5);
        QVERIFY(!h.editor().showSmartPaste());
    }

    void onboardingOpensOnItsFirstPageAndCloses()
    {
        // Empty settings mean onboardingShown is absent, so the onboarding sheet opens when the
        // window shows.
        WindowHarness h(MindMap(), {});
        QVERIFY(h.showActive());
        auto *onboarding = h->findChild<OnboardingView *>();
        QVERIFY(onboarding);
        QCOMPARE(onboarding->currentPage(), 0);
        // Skipping from the second page still closes the sheet and clears the window's flag.
        onboarding->next();
        onboarding->skip();
        QVERIFY(!h->windowState()->showOnboarding());
        // The old view has to be deleted before reopening. Otherwise findChild could return the
        // closed sheet, still on page 1.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed sheet goes
        CommandCenter::shared().post(QStringLiteral("showOnboarding"));
        onboarding = h->findChild<OnboardingView *>();
        QVERIFY(onboarding);
        // The reopened sheet starts again at page 0, not at the page where it was left.
        QCOMPARE(onboarding->currentPage(), 0);
    }
};

QTEST_MAIN(HostedPanelsTest)
#include "tst_HostedPanels.moc"
