/*
 * Tests the outline panel over an EditorHarness through its tree view, with clicks, keys and
 * row-menu actions. Fixture builds a four-topic map: Root has Child and Other, and Child has Leaf.
 * It shows the panel and reads back row titles, row centres and menu actions. Results are checked
 * against the view model's selection, canvas offset, undo stack and dirty flag, and against the
 * model's rows, where each topic's children follow it. FifoTrap and shownText check that a tool
 * tip shows a title's markup as plain text.
 */
#include "FifoTrap.h"
#include "PanelTestSupport.h"
#include "ShownText.h"

#include "panels/OutlineModel.h"
#include "panels/OutlinePanel.h"
#include "panels/OutlineRowDelegate.h"
#include "panels/OutlineTreeView.h"

#include <QMenu>
#include <QToolTip>

// The outline panel as a user meets it: clicks on rows and chevrons, and the row menu.
class OutlinePanelTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        NamedMap names;
        std::unique_ptr<EditorHarness> h;
        std::unique_ptr<OutlinePanel> panel;

        Fixture()
        {
            // Child's position of (600, 200) is what the centring check in
            // clickingARowGoesToItsTopic computes from.
            names.topic("Root", 400, 300).topic("Child", 600, 200).topic("Leaf", 800, 100).topic("Other", 0, 0);
            names.edge("Root", "Child").edge("Child", "Leaf").edge("Root", "Other");
            h = std::make_unique<EditorHarness>(names.map);
            (*h)->lastKnownCanvasSize = QSizeF(1000, 800);
            panel = std::make_unique<OutlinePanel>(**h);
            panel->resize(260, 400);
            panel->show();
        }
        OutlineTreeView &tree() { return panel->treeView(); }
        // This is the centre of a row's rect in the tree's viewport coordinates, where the mouse
        // events are sent.
        QPoint centreOf(int row) { return tree().visualRect(panel->model().index(row)).center(); }
        QStringList titles()
        {
            QStringList out;
            for (int i = 0; i < panel->model().rowCount(); ++i)
                out << panel->model().index(i).data().toString();
            return out;
        }
        // Each call builds a fresh menu for the row. It returns nullptr when no action has that
        // text, so a wrong label fails the test at trigger.
        QAction *menuAction(int row, const QString &text)
        {
            QMenu *menu = tree().makeContextMenu(row, panel.get());
            for (QAction *a : menu->actions())
                if (a->text() == text)
                    return a;
            return nullptr;
        }
    };

private slots:
    void emptyMapShowsTheEmptyState()
    {
        EditorHarness h(MindMap { MindMap::Blank {} });
        OutlinePanel panel(*h);
        QVERIFY(panel.showsEmptyState());
        QVERIFY(panel.minimumWidth() >= 180);
        // A default-constructed MindMap, unlike the Blank one, takes the panel out of the empty
        // state.
        h->setMindMap(MindMap());
        QVERIFY(!panel.showsEmptyState());
    }

    void closedLoopIsNotTheEmptyState()
    {
        NamedMap m;
        // A and B point at each other, so neither is a root. The model lists no rows, yet the map
        // is not empty, so no empty state shows.
        m.topic("A").topic("B").edge("A", "B").edge("B", "A");
        EditorHarness h(m.map);
        OutlinePanel panel(*h);
        QVERIFY(!panel.showsEmptyState());
        QCOMPARE(panel.model().rowCount(), 0);
    }

    void clickingARowGoesToItsTopic()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Leaf", "Other" }));
        (*f.h)->setSelectedEdgeIDs(OrderedIdSet { f.names.map.edges.at(0).id });
        (*f.h)->setCanvasZoom(2);
        // Clicking Child's row replaces the edge selection with Child and centres it at zoom 2.
        // The offset is half the canvas minus position times zoom: (500 - 1200, 400 - 400), or
        // (-700, 0).
        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, f.centreOf(1));
        MindMapViewModel &vm = **f.h;
        QCOMPARE(vm.selectedNodeIDs(), OrderedIdSet { f.names["Child"] });
        QVERIFY(vm.selectedEdgeIDs().isEmpty());
        QCOMPARE(vm.canvasOffset(), QSizeF(1000 / 2.0 - 600 * 2, 800 / 2.0 - 200 * 2));
        // Going to a topic only navigates: it adds no undo entry and leaves the map clean.
        QVERIFY(vm.undoStack().isEmpty());
        QVERIFY(!vm.isDirty());
        QVERIFY(f.panel->model().index(1).data(OutlineModel::SelectedRole).toBool());
    }

    // A row's tool tip shows its title as written: a title holding markup that names a pipe as
    // a picture shows at once, and nothing reads the pipe.
    void hoveringARowShowsItsTitleAsWritten()
    {
        Fixture f;
        FifoTrap trap;
        const QString title = QStringLiteral("Agenda ") + trap.imageMarkup();
        (*f.h)->editNode(f.names["Child"], false, [&](Node &n) { n.title = title; });
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QTest::mouseMove(f.tree().viewport(), f.centreOf(1));
        QTRY_VERIFY(QToolTip::isVisible());
        // The text shown must equal the raw title with its markup, and the trap must never have
        // been opened.
        QCOMPARE(shownText(QToolTip::text()), title);
        QVERIFY(!trap.wasOpened());
        // The tool tip is shared by the whole application, so it is hidden before later tests run.
        QToolTip::hideText();
    }

    void clickingTheChevronCollapsesWithoutSelecting()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        const QRect row = f.tree().visualRect(f.panel->model().index(0));
        const OutlineRowGeometry g = OutlineRowDelegate::geometry(f.panel->model().index(0), row);
        // The chevron on Root hides its three descendants and selects nothing. A second click on
        // the same point brings them back.
        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, g.chevron.center().toPoint());
        QCOMPARE(f.titles(), QStringList { "Root" });
        QVERIFY((*f.h)->selectedNodeIDs().isEmpty());
        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, g.chevron.center().toPoint());
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Leaf", "Other" }));
    }

    void keyboardCollapsesAndGoes()
    {
        Fixture f;
        f.tree().setFocus();
        f.tree().setCurrentIndex(f.panel->model().index(1));
        // Left on Child collapses it and hides Leaf, Right expands it again, and Return selects
        // the current row's topic.
        QTest::keyClick(&f.tree(), Qt::Key_Left);
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Other" }));
        QTest::keyClick(&f.tree(), Qt::Key_Right);
        QCOMPARE(f.titles().size(), 4);
        QTest::keyClick(&f.tree(), Qt::Key_Return);
        QCOMPARE((*f.h)->selectedNodeIDs(), OrderedIdSet { f.names["Child"] });
    }

    // The arrow keys walk on from the row last clicked, also after an edit of the map has
    // listed the rows afresh.
    void keyboardWalksOnFromTheClickedRow()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        f.tree().setFocus();
        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, f.centreOf(1));
        QCOMPARE(f.tree().currentIndex().row(), 1);
        QTest::keyClick(&f.tree(), Qt::Key_Down);
        QCOMPARE(f.tree().currentIndex().row(), 2);
        (*f.h)->updateNodeTitle(f.names["Other"], QStringLiteral("Zed"));
        QCOMPARE(f.tree().currentIndex().row(), 2);
        QTest::keyClick(&f.tree(), Qt::Key_Down);
        QTest::keyClick(&f.tree(), Qt::Key_Return);
        QCOMPARE((*f.h)->selectedNodeIDs(), OrderedIdSet { f.names["Other"] });
    }

    void rowMenuHasItsCommands()
    {
        Fixture f;
        QMenu *menu = f.tree().makeContextMenu(0, f.panel.get());
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Separators are read as "-", so the whole order of the menu is compared, and every action
        // must be enabled for Root.
        QCOMPARE(texts,
            (QStringList {
                "Expand with AI...", "Summarize Branch...", "-", "Add Sub-topic", "Duplicate", "-", "Delete" }));
        for (QAction *a : menu->actions())
            QVERIFY(a->isEnabled());
    }

    void deleteTurnsChildrenIntoRootsAndUndoes()
    {
        Fixture f;
        MindMapViewModel &vm = **f.h;
        const MindMap before = vm.mindMap();
        // Child and Other are selected, but Delete comes from Child's row. Only Child goes, Leaf
        // becomes a root listed first, and the selection keeps only Other.
        vm.setSelectedNodeIDs(OrderedIdSet { f.names["Child"], f.names["Other"] });
        f.menuAction(1, QStringLiteral("Delete"))->trigger();
        CHECK_MAP(vm);
        QCOMPARE(f.titles(), (QStringList { "Leaf", "Root", "Other" }));
        QCOMPARE(vm.selectedNodeIDs(), OrderedIdSet { f.names["Other"] });
        QCOMPARE(vm.undoStack().size(), 1);
        QVERIFY(vm.isDirty());
        // The delete is one undo step, and undoing it restores the map and its rows exactly.
        vm.undo();
        QCOMPARE(vm.mindMap(), before);
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Leaf", "Other" }));
    }

    void deletePrunesSelectedEdgesItRemoved()
    {
        Fixture f;
        MindMapViewModel &vm = **f.h;
        // Edge indexes follow the order Fixture added them. Deleting Leaf removes the Child to
        // Leaf edge, so only the Root to Other edge stays selected.
        const QUuid removed = vm.mindMap().edges.at(1).id; // Child > Leaf
        const QUuid kept = vm.mindMap().edges.at(2).id; // Root > Other
        vm.setSelectedEdgeIDs(OrderedIdSet { removed, kept });
        f.menuAction(2, QStringLiteral("Delete"))->trigger(); // Leaf
        QCOMPARE(vm.selectedEdgeIDs(), OrderedIdSet { kept });
    }

    void duplicateSelectsTheCopyAsARoot()
    {
        Fixture f;
        MindMapViewModel &vm = **f.h;
        // Duplicating Leaf adds a fifth topic. The copy is the only selection, keeps the title, is
        // a root listed first, and is the one node held as copied.
        f.menuAction(2, QStringLiteral("Duplicate"))->trigger(); // Leaf, not selected before
        CHECK_MAP(vm);
        QCOMPARE(vm.mindMap().nodes.size(), 5);
        QCOMPARE(vm.selectedNodeIDs().size(), 1);
        const QUuid copy = vm.selectedNodeIDs().first();
        QVERIFY(copy != f.names["Leaf"]);
        QCOMPARE(topicOf(vm, copy).title, QStringLiteral("Leaf"));
        QVERIFY(vm.treeInfo().roots.contains(copy));
        QCOMPARE(vm.copiedNodes().size(), 1);
        QCOMPARE(f.titles(), (QStringList { "Leaf", "Root", "Child", "Leaf", "Other" }));
    }

    void addSubtopicAddsUnderTheRow()
    {
        Fixture f;
        MindMapViewModel &vm = **f.h;
        vm.setSelectedNodeIDs(OrderedIdSet { f.names["Root"] });
        // Root is selected but the menu is Other's, so the new topic goes under Other. At depth 2
        // it is listed last.
        f.menuAction(3, QStringLiteral("Add Sub-topic"))->trigger(); // Other
        CHECK_MAP(vm);
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Leaf", "Other", "New Node" }));
        QCOMPARE(f.panel->model().rows().last().depth, 2);
    }

    // The rows under a chevron slide into place, ease-in-out over 0.15 s, while animations
    // are on, and are simply there while they are off; each click reads the setting afresh.
    // The rows are listed at once either way.
    void disclosureSlidesOnlyWithAnimations()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        // The slide lasts 150 ms on an InOutQuad curve, matching the 0.15 s ease-in-out above.
        const OutlineDisclosureAnimation &slide = f.tree().disclosureAnimation();
        QCOMPARE(slide.timing().duration(), 150);
        QCOMPARE(slide.timing().easingCurve().type(), QEasingCurve::InOutQuad);
        const QModelIndex root = f.panel->model().index(0);
        const QPoint chevron = OutlineRowDelegate::geometry(root, f.tree().visualRect(root)).chevron.center().toPoint();

        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, chevron);
        QCOMPARE(f.titles(), QStringList { "Root" });
        QVERIFY(slide.isRunning());
        // QTRY waits for the slide to finish before the next click.
        QTRY_VERIFY(!slide.isRunning());

        // With animations off, the next click lists all four rows again at once and starts no
        // slide.
        f.h->settings->setValue(QStringLiteral("animationsEnabled"), false);
        QTest::mouseClick(f.tree().viewport(), Qt::LeftButton, {}, chevron);
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Leaf", "Other" }));
        QVERIFY(!slide.isRunning());

        f.h->settings->setValue(QStringLiteral("animationsEnabled"), true);
        f.tree().setFocus();
        f.tree().setCurrentIndex(f.panel->model().index(1));
        QTest::keyClick(&f.tree(), Qt::Key_Left);
        QCOMPARE(f.titles(), (QStringList { "Root", "Child", "Other" }));
        QVERIFY(slide.isRunning());
        // An edit of the map lists the rows afresh and ends the slide at once.
        (*f.h)->updateNodeTitle(f.names["Other"], QStringLiteral("Zed"));
        QVERIFY(!slide.isRunning());
    }

    void titleFonts()
    {
        // Root rows use 13 px DemiBold, and rows at depth 3 use 12 px at normal weight.
        QCOMPARE(OutlineRowDelegate::titleFont(0).pixelSize(), 13);
        QCOMPARE(OutlineRowDelegate::titleFont(0).weight(), QFont::DemiBold);
        QCOMPARE(OutlineRowDelegate::titleFont(3).pixelSize(), 12);
        QCOMPARE(OutlineRowDelegate::titleFont(3).weight(), QFont::Normal);
    }
};

QTEST_MAIN(OutlinePanelTest)
#include "tst_OutlinePanel.moc"
