/*
 * Checks the value semantics of MindMap and its parts. Equality ignores the two dates but sees
 * node order and every node field, and removeNode drops linked edges and relationships while
 * leaving other nodes. Enum cases convert to and from their exact texts. Copies share untouched
 * elements. The sample map helper supplies a root with one linked child, which several tests copy
 * and then edit.
 */
#include "model/MindMap.h"
#include "model/RandomId.h"

#include <QSet>

#include <QTest>

class MapValuesTest : public QObject
{
    Q_OBJECT

private:
    // A fresh MindMap already holds a root node, so the result has two nodes and one edge from the
    // root to the child.
    static MindMap sampleMap()
    {
        MindMap map;
        const Node child = Node::make(QStringLiteral("Child"), Point(10, 20));
        map.nodes.append(child);
        map.edges.append(Edge::make(map.nodes.first().id, child.id));
        return map;
    }

private slots:
    void mapEqualityIgnoresDates()
    {
        MindMap a = sampleMap();
        MindMap b = a;
        // Both dates are moved, yet equality must still hold because it ignores them.
        b.createdAt = b.createdAt.addDays(-3);
        b.updatedAt = b.updatedAt.addSecs(90);
        QVERIFY(a == b);
    }

    void mapEqualityCaresAboutOrder()
    {
        MindMap a = sampleMap();
        MindMap b = a;
        b.nodes.clear();
        // The same two nodes in reverse order must make the maps unequal.
        b.nodes.append(a.nodes.at(1));
        b.nodes.append(a.nodes.at(0));
        QVERIFY(!(a == b));
    }

    void nodeFieldsTakePartInEquality_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("imageData") << 0;
        QTest::newRow("emoji") << 1;
        QTest::newRow("aiGenerated") << 2;
        // Rows 1 to 3 make a field present that Node::make leaves absent: an emoji, an explicit
        // false, and an empty but present url. Each must count as a difference from absence.
        QTest::newRow("empty text vs absent url") << 3;
        QTest::newRow("position differs by a tiny amount") << 4;
    }

    void nodeFieldsTakePartInEquality()
    {
        QFETCH(int, field);
        const Node a = Node::make(QStringLiteral("T"), Point(1, 2));
        Node b = a;
        switch (field) {
        case 0:
            b.imageData = QStringLiteral("AAAA");
            break;
        case 1:
            b.emoji = QStringLiteral("🙂");
            break;
        case 2:
            b.aiGenerated = false;
            break;
        case 3:
            b.url = QString();
            break;
        case 4:
            // A shift of 1e-12 must break equality, so positions are compared exactly, with no
            // tolerance.
            b.position.x += 1e-12;
            break;
        }
        QVERIFY(!(a == b));
    }

    void removeNodeDropsLinksButKeepsChildren()
    {
        MindMap map;
        // Removing the root of a fresh map leaves A and B with no parent.
        const QUuid root = map.nodes.first().id;
        const Node a = Node::make(QStringLiteral("A"), Point(0, 0));
        const Node b = Node::make(QStringLiteral("B"), Point(0, 0));
        map.nodes.append(a);
        map.nodes.append(b);
        map.edges.append(Edge::make(root, a.id));
        map.edges.append(Edge::make(root, b.id));
        // The relationship runs from A to the root, so removing the root must drop it too.
        map.relationships.append(Relationship { QUuid::createUuid(), a.id, root, {}, QStringLiteral("#888888"), {} });
        map.regions.append(
            Region { QUuid::createUuid(), QStringLiteral("Region"), QStringLiteral("#FF0000"), Rect(0, 0, 5, 5) });
        // Setting the date a minute in the past lets the later check see removeNode advance it,
        // however coarse the clock is.
        map.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        const QDateTime before = map.updatedAt;

        map.removeNode(root);

        // A and B stay in their order, both root edges and the relationship go, and the unrelated
        // region stays.
        QCOMPARE(map.nodes.size(), 2);
        QCOMPARE(map.nodes.at(0).title, QStringLiteral("A"));
        QCOMPARE(map.nodes.at(1).title, QStringLiteral("B"));
        QVERIFY(map.edges.isEmpty());
        QVERIFY(map.relationships.isEmpty());
        QCOMPARE(map.regions.size(), 1);
        QVERIFY(map.updatedAt > before);
    }

    void removeUnknownNodeChangesOnlyTheDate()
    {
        MindMap original = sampleMap();
        original.updatedAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        MindMap map = original;
        map.removeNode(QUuid::createUuid());
        // Equality ignores dates, so this proves the content is unchanged even though updatedAt
        // moved.
        QVERIFY(map == original);
        // The node list still shares storage with the original, so removing an unknown id copied
        // no nodes.
        QVERIFY(map.nodes.sharesStorageWith(original.nodes));
        QVERIFY(map.updatedAt > original.updatedAt);
        QCOMPARE(map.createdAt, original.createdAt);
    }

    void enumerationsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("badge"); // -1: no value
        QTest::newRow("in-progress") << "in-progress" << int(Badge::inProgress);
        QTest::newRow("p1") << "p1" << int(Badge::priority1);
        // Matching is exact and case sensitive: the C++ case name and a capitalised form are both
        // rejected.
        QTest::newRow("case name is not a text value") << "inProgress" << -1;
        QTest::newRow("other capitals") << "In-Progress" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void enumerationsFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, badge);
        const auto value = enumFromText<Badge>(text);
        QCOMPARE(value.has_value(), badge >= 0);
        if (value)
            QCOMPARE(int(*value), badge);
    }

    void enumerationTextsRoundTrip()
    {
        QCOMPARE(enumFromText<NodeStyle::Shape>(u"rounded-rect"), NodeStyle::Shape::roundedRect);
        QCOMPARE(enumToText(IconRef::IconType::sfSymbol), QStringLiteral("sf-symbol"));
        // Not every text is hyphenated: this layout's text is its camel-case name unchanged.
        QCOMPARE(enumToText(MindMap::Layout::leftRightTree), QStringLiteral("leftRightTree"));
        const auto badges = enumCases<Badge>();
        // enumCases gives all six badges, with priority1 first and blocked last.
        QCOMPARE(badges.size(), std::size_t(6));
        QCOMPARE(badges.front(), Badge::priority1);
        QCOMPARE(badges.back(), Badge::blocked);
    }

    void defaultStyleEqualsItsListedValues()
    {
        const NodeStyle listed { QStringLiteral("#4A148C"), QStringLiteral("#2A0054"), QStringLiteral("#FFFFFF"),
            NodeStyle::Shape::roundedRect, 20, false, false, std::nullopt };
        QCOMPARE(NodeStyle::defaultStyle(), listed);
        const EdgeStyle &e = EdgeStyle::standard();
        QCOMPARE(e.color, QStringLiteral("#3B82A0"));
        QCOMPARE(e.taper.startWidth, 6.0);
        QCOMPARE(e.taper.endWidth, 2.0);
        QCOMPARE(e.taper.easing, EdgeStyle::TaperEasing::quadraticIn);
    }

    // New ids are version-4 UUIDs and never repeat.
    void randomIdsAreVersion4AndDistinct()
    {
        QSet<QUuid> seen;
        // Each of 10000 ids must be random-version, DCE-variant and unseen before.
        for (int i = 0; i < 10000; ++i) {
            const QUuid id = RandomId::make();
            QCOMPARE(id.version(), QUuid::Random);
            QCOMPARE(id.variant(), QUuid::DCE);
            QVERIFY(!seen.contains(id));
            seen.insert(id);
        }
    }

    // Copies share every element an edit did not touch, so undo snapshots stay small.
    void copiesShareUntouchedElements()
    {
        MindMap map;
        for (int i = 0; i < 1000; ++i)
            map.nodes.append(Node::make(QString::number(i), Point(i, i)));
        const MindMap snapshot = map;
        // mutableAt detaches only element 5, so the snapshot keeps its old title "4".
        map.nodes.mutableAt(5).title = QStringLiteral("changed");
        QCOMPARE(snapshot.nodes.at(5).title, QStringLiteral("4"));
        // Taking element 6 twice from the edited map gives one address, so at() does not move
        // elements.
        QCOMPARE(&map.nodes.at(6), &map.nodes.at(6));
        // Element 6 has the same address in both maps, which shows the copy shares it, while
        // element 5 has been copied.
        QCOMPARE(&snapshot.nodes.at(6), &map.nodes.at(6));
        QVERIFY(&snapshot.nodes.at(5) != &map.nodes.at(5));
    }
};

QTEST_GUILESS_MAIN(MapValuesTest)
#include "tst_MapValues.moc"
