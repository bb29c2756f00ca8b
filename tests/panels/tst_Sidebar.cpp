/*
 * Tests the sidebar's tab values and the SidebarView that shows one panel for the bound tab.
 * SidebarTabs maps each tab to a raw identifier, a caption and an icon, and fromRawValue parses
 * only the raw identifier. Each view test builds a SidebarView from an EditorHarness, a Binding to
 * a local SidebarTab and chatStandIn as the chat panel's factory. It then checks the bound
 * variable, the panel the view shows and the tab buttons' geometry and active state.
 */
#include "PanelTestSupport.h"

#include "panels/OutlineModel.h"
#include "panels/OutlinePanel.h"
#include "panels/SidebarTabButton.h"
#include "panels/SidebarView.h"

// The chat panel is the assistant's; here any widget stands in for it.
QWidget *chatStandIn(QWidget *parent)
{
    return new QWidget(parent);
}

// The sidebar's tabs: raw values, the tab bar, and switching panels.
class SidebarTest : public QObject
{
    Q_OBJECT

private slots:
    void rawValues_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("tab"); // -1: no tab
        QTest::newRow("aiChat") << "aiChat" << int(SidebarTab::aiChat);
        QTest::newRow("outline") << "outline" << int(SidebarTab::outline);
        // Captions are not raw values, so they parse to nothing, recorded here as -1.
        QTest::newRow("caption Outline") << "Outline" << -1;
        QTest::newRow("caption AI Chat") << "AI Chat" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void rawValues()
    {
        QFETCH(QString, raw);
        QFETCH(int, tab);
        const std::optional<SidebarTab> made = SidebarTabs::fromRawValue(raw);
        // A parsed tab exists exactly when a non-negative tab is expected; only then is its value
        // compared.
        QCOMPARE(made.has_value(), tab >= 0);
        if (made)
            QCOMPARE(int(*made), tab);
    }

    void tabsInOrderWithCaptionsAndIcons()
    {
        QCOMPARE(SidebarTabs::allCases(), (QList<SidebarTab> { SidebarTab::aiChat, SidebarTab::outline }));
        QCOMPARE(SidebarTabs::title(SidebarTab::aiChat), QStringLiteral("AI Chat"));
        QCOMPARE(SidebarTabs::title(SidebarTab::outline), QStringLiteral("Outline"));
        // The raw value is the identifier fromRawValue accepts, which differs from the caption
        // that title returns.
        QCOMPARE(SidebarTabs::icon(SidebarTab::outline), QStringLiteral("list.bullet.indent"));
        QCOMPARE(SidebarTabs::rawValue(SidebarTab::aiChat), QStringLiteral("aiChat"));
    }

    void tabBarSplitsItsWidth()
    {
        EditorHarness h;
        SidebarTab tab = SidebarTab::aiChat;
        SidebarView sidebar(*h, Binding<SidebarTab>::of(tab), chatStandIn);
        sidebar.resize(SidebarView::columnWidth, 400);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        SidebarTabButton *chat = sidebar.tabButton(SidebarTab::aiChat);
        SidebarTabButton *outline = sidebar.tabButton(SidebarTab::outline);
        // The two buttons sit side by side and split the width, differing by at most one pixel
        // when the width is odd.
        QVERIFY(chat->geometry().right() < outline->geometry().left());
        QVERIFY(qAbs(chat->width() - outline->width()) <= 1);
        // The buttons are inset 4 from the top left, and their height is the tab bar height less
        // that inset.
        QCOMPARE(chat->x(), 4);
        QCOMPARE(chat->y(), 4);
        QCOMPARE(chat->height(), SidebarView::tabBarHeight - 4);
        QVERIFY(chat->isActive() && !outline->isActive());
    }

    void clickAnywhereInACellSelectsItsTab()
    {
        EditorHarness h;
        SidebarTab tab = SidebarTab::aiChat;
        SidebarView sidebar(*h, Binding<SidebarTab>::of(tab), chatStandIn);
        sidebar.resize(SidebarView::columnWidth, 400);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        SidebarTabButton *outline = sidebar.tabButton(SidebarTab::outline);
        // The click lands 3 px from the right edge and 2 px from the top, away from the caption,
        // so the whole cell must accept it.
        QTest::mouseClick(outline, Qt::LeftButton, {}, QPoint(outline->width() - 3, 2)); // a corner, off the caption
        QCOMPARE(tab, SidebarTab::outline);
        QVERIFY(qobject_cast<OutlinePanel *>(sidebar.panel()));
        QVERIFY(outline->isActive());
        // Choosing a tab writes the bound variable and swaps the panel, but it does not touch the
        // editor's undo stack.
        QVERIFY(h->undoStack().isEmpty());
    }

    void clickOnTheActiveTabKeepsThePanel()
    {
        EditorHarness h;
        SidebarTab tab = SidebarTab::outline;
        SidebarView sidebar(*h, Binding<SidebarTab>::of(tab), chatStandIn);
        sidebar.show();
        QWidget *panel = sidebar.panel();
        QTest::mouseClick(sidebar.tabButton(SidebarTab::outline), Qt::LeftButton);
        // Clicking the tab already shown must keep the same panel widget rather than build a new
        // one.
        QCOMPARE(sidebar.panel(), panel);
    }

    void outlineComesBackFullyExpanded()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("A", "B");
        EditorHarness h(m.map);
        SidebarTab tab = SidebarTab::outline;
        SidebarView sidebar(*h, Binding<SidebarTab>::of(tab), chatStandIn);
        sidebar.show();
        auto *panel = qobject_cast<OutlinePanel *>(sidebar.panel());
        // Collapsing row 1 (A) hides B, leaving R and A.
        panel->model().toggleExpanded(1);
        QCOMPARE(panel->model().rowCount(), 2);
        sidebar.selectTab(SidebarTab::aiChat);
        QVERIFY(!qobject_cast<OutlinePanel *>(sidebar.panel()));
        sidebar.selectTab(SidebarTab::outline);
        panel = qobject_cast<OutlinePanel *>(sidebar.panel());
        // Coming back builds a new OutlinePanel whose model lists all three rows, so collapsed
        // rows are not kept across tab switches.
        QCOMPARE(panel->model().rowCount(), 3);
    }

    void hostChangesTheTab()
    {
        EditorHarness h;
        SidebarTab tab = SidebarTab::aiChat;
        SidebarView sidebar(*h, Binding<SidebarTab>::of(tab), chatStandIn);
        tab = SidebarTab::outline; // as the main window's "toggleOutline" does
        // The host writes the bound variable directly, so syncActiveTab is what makes the view
        // read it and show the outline panel.
        sidebar.syncActiveTab();
        QCOMPARE(sidebar.shownTab(), SidebarTab::outline);
        QVERIFY(qobject_cast<OutlinePanel *>(sidebar.panel()));
    }
};

QTEST_MAIN(SidebarTest)
#include "tst_Sidebar.moc"
