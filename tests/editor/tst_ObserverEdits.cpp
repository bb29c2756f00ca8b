#include "EditorTestSupport.h"

#include "model/Theme.h"

#include <functional>

namespace {

// R -> A -> B, R -> C, and a free root D.
NamedMap sample()
{
    NamedMap m;
    m.topic("R", 0, 0).topic("A", 200, 0).topic("B", 400, 0).topic("C", 200, 100).topic("D", 0, 300);
    m.edge("R", "A").edge("A", "B").edge("R", "C");
    return m;
}

// Watches an editor's map changes like a view that edits in response (an inline editor
// committing, an inspector): at every change it checks the editor's indexes against a fresh
// rebuild, and at the first change it makes an edit of its own.
class EditingObserver : public QObject
{
public:
    EditingObserver(MindMapViewModel &editor, std::function<void()> edit)
        : m_editor(editor)
        , m_edit(std::move(edit))
    {
        QObject::connect(&editor, &MindMapViewModel::mindMapChanged, this, [this] { changed(); });
    }

    QString firstFault;
    int changes = 0;

private:
    void changed()
    {
        ++changes;
        if (const QString fault = MapInvariants::checkIndexes(m_editor); !fault.isEmpty() && firstFault.isEmpty())
            firstFault = QStringLiteral("at change %1: %2").arg(changes).arg(fault);
        if (m_edit) {
            const auto edit = std::move(m_edit);
            m_edit = nullptr; // edits once; its own change comes back here
            edit();
        }
    }

    MindMapViewModel &m_editor;
    std::function<void()> m_edit;
};

} // namespace

// An observer of the map may edit from inside the change signal: every index is up to date when
// the signal goes out, and stays exact after the nested edit.
class ObserverEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void indexesHoldAroundAnEditInsideTheSignal_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : { "addChild", "addSibling", "addChildAtPosition", "addNode", "paste", "smartPaste",
                 "reparent", "connect", "deleteSelection", "setBadge", "updateNodeNotes", "applyLayout", "applyTheme",
                 "undo", "redo", "deleteEdge", "reconnectEdgeTarget", "createRegion" })
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void indexesHoldAroundAnEditInsideTheSignal()
    {
        QFETCH(QString, operation);
        const NamedMap m = sample();
        EditorHarness h(m.map);
        // Indexes built, so the edits have kept indexes to carry over.
        h->nodeWithID(m["R"]);
        h->treeInfo();
        if (operation == "undo" || operation == "redo") {
            h->addChild(m["A"]);
            if (operation == "redo")
                h->undo();
        }
        if (operation == "paste") {
            h->selectNode(m["B"], false);
            h->copySelection();
        }
        const auto edgeOf = [&](const QString &from, const QString &to) {
            for (const Edge &e : h->mindMap().edges)
                if (e.from == m[from] && e.to == m[to])
                    return e;
            return Edge {};
        };

        EditingObserver observer(*h, [&] { h->addChild(m["R"]); });
        if (operation == "addChild")
            h->addChild(m["A"]);
        else if (operation == "addSibling")
            h->addSibling(m["B"]);
        else if (operation == "addChildAtPosition")
            h->addChildAtPosition(m["A"], Point(500, 500));
        else if (operation == "addNode")
            h->addNode(Point(600, 600));
        else if (operation == "paste")
            h->paste();
        else if (operation == "smartPaste")
            h->smartPaste(QStringLiteral("x\n  y\n    z"), MindMapViewModel::SmartPasteMode::nestedOutline, m["A"]);
        else if (operation == "reparent")
            h->reparent(m["B"], m["C"]);
        else if (operation == "connect")
            h->connect(m["C"], m["D"]);
        else if (operation == "deleteSelection") {
            h->selectNode(m["B"], false);
            h->deleteSelection();
        } else if (operation == "setBadge")
            h->setBadge(m["A"], Badge::done);
        else if (operation == "updateNodeNotes")
            h->updateNodeNotes(m["A"], QStringLiteral("n"));
        else if (operation == "applyLayout")
            h->applyLayout(MindMap::Layout::tree, Size(800, 600));
        else if (operation == "applyTheme")
            h->applyTheme(Theme::builtIn().at(2));
        else if (operation == "undo")
            h->undo();
        else if (operation == "redo")
            h->redo();
        else if (operation == "deleteEdge")
            h->deleteEdge(edgeOf("A", "B").id);
        else if (operation == "reconnectEdgeTarget")
            h->reconnectEdgeTarget(edgeOf("R", "C"), m["D"]);
        else if (operation == "createRegion")
            h->createRegion(Point(0, 0));

        QVERIFY2(observer.changes >= 2, "the operation and the observer's edit both changed the map");
        QVERIFY2(observer.firstFault.isEmpty(), qPrintable(observer.firstFault));
        CHECK_MAP(*h);
        // The observer's child of R is there and known to the indexes.
        const QList<QUuid> children = h->treeInfo().children.value(m["R"]);
        QVERIFY(!children.isEmpty());
        QVERIFY(h->nodeWithID(children.last()));
    }

    // The observer's child is known to the tree information, so moving its parent below it is
    // refused as a cycle.
    void nestedChildIsSeenByTheCycleCheck()
    {
        const NamedMap m = sample();
        EditorHarness h(m.map);
        h->treeInfo();
        EditingObserver observer(*h, [&] { h->addChild(m["A"]); });
        h->addChild(m["A"]);
        QVERIFY2(observer.firstFault.isEmpty(), qPrintable(observer.firstFault));
        const QList<QUuid> children = h->treeInfo().children.value(m["A"]);
        QCOMPARE(children.size(), 3); // B, the observer's child, the operation's child
        const qsizetype edges = h->mindMap().edges.size();
        for (const QUuid &child : children) {
            h->reparent(m["A"], child);
            CHECK_MAP(*h);
        }
        QCOMPARE(h->mindMap().edges.size(), edges);
    }

    // The new topic can be found from inside the signal, as an inline editor opening on it would.
    void newTopicIsFoundInsideTheSignal()
    {
        const NamedMap m = sample();
        EditorHarness h(m.map);
        h->nodeWithID(m["R"]);
        h->treeInfo();
        bool found = false;
        QObject context;
        QObject::connect(h.vm.get(), &MindMapViewModel::mindMapChanged, &context, [&] {
            found = h->nodeWithID(h->mindMap().nodes.last().id).has_value()
                && h->treeInfo().depth.value(h->mindMap().nodes.last().id) == 2;
        });
        h->addChild(m["A"]);
        QVERIFY(found);
    }
};

QTEST_GUILESS_MAIN(ObserverEditsTest)
#include "tst_ObserverEdits.moc"
