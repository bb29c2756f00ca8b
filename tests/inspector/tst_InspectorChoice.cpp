/*
 * Checks chooseInspector, which picks the form kind and its target topic or edge from the selected
 * ids. Each row builds R with topics A and B and edges R to A ("e1") and R to B ("e2"). Names
 * starting with "gone" get fresh random ids that match nothing. The selection goes into an
 * EditorHarness, and the editor overload is compared with the plain overload that takes the id
 * sets, the map and a node-exists predicate.
 */
#include "../editor/EditorTestSupport.h"
#include "inspector/InspectorChoice.h"

// The selection dispatch of the side panel: which form a selection shows.
class InspectorChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QStringList>("topics"); // selected topic names; "gone*" name no topic
        QTest::addColumn<QStringList>("edges"); // selected edge names; "gone*" name no edge
        QTest::addColumn<InspectorChoice::Kind>("kind");
        QTest::addColumn<QString>("of"); // the topic or edge the form is for
        using K = InspectorChoice::Kind;
        QTest::newRow("nothing") << QStringList {} << QStringList {} << K::canvas << "";
        QTest::newRow("one topic") << QStringList { "A" } << QStringList {} << K::node << "A";
        QTest::newRow("one edge") << QStringList {} << QStringList { "e1" } << K::edge << "e1";
        // Two or more topics outrank any edges and give the multi-node form.
        QTest::newRow("two topics, one edge") << QStringList { "A", "B" } << QStringList { "e1" } << K::multiNode << "";
        QTest::newRow("one topic, two edges")
            << QStringList { "A" } << QStringList { "e1", "e2" } << K::multiEdge << "";
        // One found topic wins over one edge.
        QTest::newRow("one topic, one edge") << QStringList { "A" } << QStringList { "e1" } << K::node << "A";
        QTest::newRow("stale topic") << QStringList { "gone" } << QStringList {} << K::canvas << "";
        // A stale topic is skipped, so the single edge decides.
        QTest::newRow("stale topic, one edge") << QStringList { "gone" } << QStringList { "e2" } << K::edge << "e2";
        QTest::newRow("stale edge") << QStringList {} << QStringList { "gone" } << K::canvas << "";
        QTest::newRow("stale topic and edge") << QStringList { "gone" } << QStringList { "gone2" } << K::canvas << "";
        QTest::newRow("topic, stale edge") << QStringList { "B" } << QStringList { "gone" } << K::node << "B";
        // The multi forms count ids, not found items: two stale topics still give multiNode.
        QTest::newRow("two stale topics") << QStringList { "gone", "gone2" } << QStringList {} << K::multiNode << "";
        QTest::newRow("two stale edges") << QStringList {} << QStringList { "gone", "gone2" } << K::multiEdge << "";
    }
    void choose()
    {
        QFETCH(QStringList, topics);
        QFETCH(QStringList, edges);
        QFETCH(InspectorChoice::Kind, kind);
        QFETCH(QString, of);
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        QHash<QString, QUuid> ids = m.ids;
        // Edges keep their insertion order, so index 0 is R to A and index 1 is R to B.
        ids.insert("e1", m.map.edges.at(0).id);
        ids.insert("e2", m.map.edges.at(1).id);
        ids.insert("gone", QUuid::createUuid());
        ids.insert("gone2", QUuid::createUuid());
        OrderedIdSet nodeIds, edgeIds;
        for (const QString &t : topics)
            nodeIds.insert(ids.value(t));
        for (const QString &e : edges)
            edgeIds.insert(ids.value(e));
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(nodeIds);
        h->setSelectedEdgeIDs(edgeIds);
        // Rows with no target expect a null QUuid.
        const InspectorChoice expected { kind, of.isEmpty() ? QUuid() : ids.value(of) };
        QCOMPARE(chooseInspector(*h), expected);
        // The plain form gives the same answer from the map alone.
        const auto hasNode = [&](const QUuid &id) { return m.map.indexOfNode(id) >= 0; };
        QCOMPARE(chooseInspector(nodeIds, edgeIds, m.map, hasNode), expected);
    }
};

QTEST_GUILESS_MAIN(InspectorChoiceTest)
#include "tst_InspectorChoice.moc"
