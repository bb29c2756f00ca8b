/*
 * Tests InspectorView, the side panel column, through InspectorHarness and its view model. Tests
 * reach the current form with h.panel<T>() and check its type by whether the result is null. A
 * QPointer to a form tells whether a selection change rebuilt it or kept it, and the snapshot
 * count proves that following the map writes no undo step. Other tests cover focus reporting,
 * deleting from the node form, discarding the form while hidden, custom themes from the editor's
 * settings, and replacing the map.
 */
#include "InspectorTestSupport.h"
#include "inspector/CanvasInspector.h"
#include "inspector/ColorWell.h"
#include "inspector/EdgeInspector.h"
#include "inspector/MultiEdgeInspector.h"
#include "inspector/MultiNodeInspector.h"
#include "inspector/NodeInspector.h"
#include "inspector/StepSlider.h"
#include "inspector/ThemeGrid.h"
#include "inspector/ThemeSwatch.h"
#include "model/Color.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// The side panel column: one form for the selection, rebuilt only when the kind of selection
// or its topic or edge changes, and following the map without writing to it.
class InspectorViewTest : public QObject
{
    Q_OBJECT

    // R -> A -> B, and a relationship R ~ B.
    static NamedMap chain()
    {
        NamedMap m;
        m.topic("R", 0, 0).topic("A", 200, 0).topic("B", 400, 0).edge("R", "A").edge("A", "B");
        m.map.relationships.append(Relationship { QUuid::createUuid(), m["R"], m["B"], {}, "#888888", {} });
        return m;
    }

private slots:
    void headerAndCanvasFormWhenNothingIsSelected()
    {
        InspectorHarness h;
        const QList<QLabel *> labels = h.view->findChildren<QLabel *>();
        // The header is found by text among all child labels, so its place in the layout does not
        // matter.
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](QLabel *l) { return l->text() == "Inspector"; }));
        QVERIFY(h.panel<CanvasInspector>());
        QCOMPARE(h.view->choice().kind, InspectorChoice::Kind::canvas);
    }

    void formIsRebuiltOnlyForAnotherKindOrId()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["A"] });
        // A QPointer becomes null once the form is deleted, which is checked after the posted
        // deletes are flushed.
        QPointer<InspectorPanel> first = h.view->panel();
        QVERIFY(h.panel<NodeInspector>());
        h.vm().setBadge(m["A"], Badge::done); // another change of the editor state: refreshed
        QCOMPARE(h.view->panel(), first.data());
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["B"] });
        QVERIFY(h.view->panel() != first);
        QCOMPARE(h.panel<NodeInspector>()->nodeId(), m["B"]);

        h.vm().setSelectedNodeIDs(OrderedIdSet { m["R"], m["A"], m["B"] });
        QPointer<InspectorPanel> multi = h.view->panel();
        QCOMPARE(h.panel<MultiNodeInspector>()->header()->text(), QStringLiteral("Multiple Nodes (3)"));
        // Still the multi form: it keeps its state, only the header follows.
        h.panel<MultiNodeInspector>()->fillWell()->setColor(Qt::red);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["R"], m["A"] });
        QCOMPARE(h.view->panel(), multi.data());
        QCOMPARE(h.panel<MultiNodeInspector>()->header()->text(), QStringLiteral("Multiple Nodes (2)"));
        QCOMPARE(h.panel<MultiNodeInspector>()->fillWell()->color(), QColor(Qt::red));
        // Replaced forms are deleted through posted deferred-delete events, so these must be
        // processed before the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first); // replaced forms are gone
    }

    void renameElsewhereReachesTheTitleFieldAndWritesNothing()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["A"] });
        NodeInspector *form = h.panel<NodeInspector>();
        QCOMPARE(form->titleField()->text(), QStringLiteral("A"));
        QSignalSpy changes(&h.vm(), &MindMapViewModel::mindMapChanged);
        h.vm().updateNodeTitle(m["A"], QStringLiteral("Renamed on the canvas"));
        QCOMPARE(form->titleField()->text(), QStringLiteral("Renamed on the canvas"));
        QCOMPARE(changes.size(), 1); // the rename itself, nothing written back
        // The one snapshot is the rename; refreshing the title field adds none.
        QCOMPARE(h.snapshots(), 1);
        h.vm().undo();
        QCOMPARE(form->titleField()->text(), QStringLiteral("A"));
        QCOMPARE(h.snapshots(), 0);
        // Undo moves the rename to the redo stack and the field follows it back to "A".
        QCOMPARE(h.vm().redoStack().size(), 1); // following the undo took no snapshot
    }

    void aFieldBeingEditedKeepsItsText()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["A"] });
        NodeInspector *form = h.panel<NodeInspector>();
        form->titleField()->setFocus();
        QVERIFY(form->titleField()->hasFocus());
        h.vm().updateNodeTitle(m["A"], QStringLiteral("elsewhere"));
        // While the title field has focus, an outside rename does not overwrite its text.
        QCOMPARE(form->titleField()->text(), QStringLiteral("A"));
        form->titleField()->clearFocus();
        h.vm().updateNodeNotes(m["A"], QStringLiteral("any later change"));
        // Once focus has left, the next change of any kind refreshes the field with the stored
        // title.
        QCOMPARE(form->titleField()->text(), QStringLiteral("elsewhere"));
    }

    void reportsTextFieldFocus()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["A"] });
        QSignalSpy focus(h.view.get(), &InspectorView::textFieldFocusChanged);
        NodeInspector *form = h.panel<NodeInspector>();
        form->titleField()->setFocus();
        QVERIFY(h.view->isTextFieldFocused());
        form->notesEditor()->setFocus();
        // Moving focus from the title to the notes editor stays inside text fields and emits
        // nothing; the button ends it. So exactly two signals arrive, true then false.
        form->boldButton()->setFocus();
        QVERIFY(!h.view->isTextFieldFocused());
        QCOMPARE(focus.size(), 2);
        QCOMPARE(focus.at(0).at(0).toBool(), true);
        QCOMPARE(focus.at(1).at(0).toBool(), false);
    }

    void deletingTheTopicShowsWhatRemains_data()
    {
        QTest::addColumn<bool>("edgeOfTheTopic");
        QTest::addColumn<InspectorChoice::Kind>("next");
        QTest::newRow("selected edge remains") << false << InspectorChoice::Kind::edge;
        QTest::newRow("selected edge went with the topic") << true << InspectorChoice::Kind::canvas;
    }
    void deletingTheTopicShowsWhatRemains()
    {
        QFETCH(bool, edgeOfTheTopic);
        QFETCH(InspectorChoice::Kind, next);
        NamedMap m = chain();
        m.topic("X", 0, 300).topic("Y", 200, 300).edge("X", "Y");
        InspectorHarness h(m.map);
        // Edge 1 is A to B and touches B; edge 2 is X to Y and does not.
        const QUuid edge = edgeOfTheTopic ? m.map.edges.at(1).id : m.map.edges.at(2).id;
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["B"] });
        h.vm().setSelectedEdgeIDs(OrderedIdSet { edge });
        QTest::mouseClick(h.panel<NodeInspector>()->deleteButton(), Qt::LeftButton);
        QVERIFY(!h.vm().nodeWithID(m["B"]));
        // Deleting B also removes the relationship from R to B.
        QCOMPARE(h.vm().mindMap().relationships.size(), 0);
        QCOMPARE(h.snapshots(), 1);
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
        // An edge that went with the topic leaves the selection; another stays selected.
        QCOMPARE(h.vm().selectedEdgeIDs(), edgeOfTheTopic ? OrderedIdSet() : OrderedIdSet { edge });
        QCOMPARE(h.view->choice().kind, next);
        CHECK_MAP(h.vm());
    }

    void canvasFormReadsTheMapWhenShownAgain()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        QCOMPARE(h.panel<CanvasInspector>()->backgroundWell()->color(), Color::fromHex("#FAF8F2"));
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["A"] });
        MindMap changed = h.vm().mindMap();
        changed.canvas.background = "#102030";
        changed.hierarchical.nodeSizing = true;
        h.vm().setMindMap(changed);
        // The map is changed while the node form shows, so the canvas form built on deselecting
        // must read the new background and sizing toggle.
        h.vm().setSelectedNodeIDs({});
        QCOMPARE(h.panel<CanvasInspector>()->backgroundWell()->color(), Color::fromHex("#102030"));
        QVERIFY(h.panel<CanvasInspector>()->nodeSizingToggle()->isChecked());
    }

    void hidingTheColumnDiscardsItsForm()
    {
        NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(0).id, m.map.edges.at(1).id });
        QPointer<InspectorPanel> prepared = h.view->panel();
        // The slider is moved from its initial 8 to 12 before hiding, so the value after showing
        // again tells a fresh form from the old one.
        h.panel<MultiEdgeInspector>()->startSlider()->setValue(12);
        h.view->hide();
        QVERIFY(!h.view->panel());
        h.vm().setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(0).id }); // nothing built while hidden
        QVERIFY(!h.view->panel());
        h.vm().setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(0).id, m.map.edges.at(1).id });
        h.view->show();
        QVERIFY(h.panel<MultiEdgeInspector>());
        QVERIFY(h.view->panel() != prepared);
        QCOMPARE(h.panel<MultiEdgeInspector>()->startSlider()->value(), 8.0); // fresh values
    }

    void listsTheCustomThemesOfTheEditorsSettings()
    {
        EditorHarness editor;
        // The store writes one custom theme into the editor's settings before the view is built,
        // so the view finds it there without being given a store.
        CustomThemeStore writer(*editor.settings);
        CustomTheme theme;
        theme.id = "kept";
        theme.name = "Kept Here";
        theme.background = "#101010";
        theme.edgeColor = "#FFFFFF";
        theme.nodeColors = { { "#FF0000", "#000000", "#FFFFFF", std::nullopt } };
        writer.setThemes({ theme });
        writer.save();
        InspectorView view(editor.vm.get()); // no store given: the editor's own settings
        auto *form = qobject_cast<CanvasInspector *>(view.panel());
        QVERIFY(form);
        // The custom category is listed last, and its first swatch is the saved theme.
        QCOMPARE(form->themeGrid()->titles().last(), QStringLiteral("Custom"));
        QCOMPARE(form->themeGrid()->swatches(ThemeCategory::custom).first()->theme().name, QStringLiteral("Kept Here"));
    }

    void replacingTheMapDropsAStaleForm()
    {
        const NamedMap m = chain();
        InspectorHarness h(m.map);
        h.vm().setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(0).id });
        QVERIFY(h.panel<EdgeInspector>());
        h.vm().setMindMap(MindMap()); // another document: the edge is gone
        QVERIFY(h.panel<CanvasInspector>());
        // Dropping the form for a new map takes no snapshot.
        QCOMPARE(h.snapshots(), 0);
    }
};

QTEST_MAIN(InspectorViewTest)
#include "tst_InspectorView.moc"
