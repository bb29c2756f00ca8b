#include "AppTestSupport.h"

#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "panels/CommandPalette.h"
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
        NamedMap m;
        m.topic("Root", 400, 300).topic("Child", 600, 300).edge("Root", "Child");
        return m;
    }

private slots:
    void outlineCommandShowsTheOutlineTab()
    {
        NamedMap m = sample();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        auto *sidebar = h->findChild<SidebarView *>();
        QVERIFY(sidebar);
        QCOMPARE(sidebar->shownTab(), SidebarTab::aiChat);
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
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Child"] });
        CommandCenter::shared().post(QStringLiteral("toggleCommandPalette"));
        auto *palette = h->findChild<CommandPalette *>();
        QVERIFY(palette);
        QVERIFY(palette->isVisible());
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
        WindowHarness h(MindMap(), {});
        QVERIFY(h.showActive());
        auto *onboarding = h->findChild<OnboardingView *>();
        QVERIFY(onboarding);
        QCOMPARE(onboarding->currentPage(), 0);
        onboarding->next();
        onboarding->skip();
        QVERIFY(!h->windowState()->showOnboarding());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed sheet goes
        CommandCenter::shared().post(QStringLiteral("showOnboarding"));
        onboarding = h->findChild<OnboardingView *>();
        QVERIFY(onboarding);
        QCOMPARE(onboarding->currentPage(), 0);
    }
};

QTEST_MAIN(HostedPanelsTest)
#include "tst_HostedPanels.moc"
