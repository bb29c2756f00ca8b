/*
 * Checks how new maps are built. A default MindMap has a single root and fixed canvas and style
 * settings. MindMap::templates lists five named templates with their topics. fromTemplate creates
 * a root at (400, 300) with one child per topic, placed on a circle of radius 180 and joined to
 * the root by standard edges. Every call makes fresh ids while the positions stay the same.
 */
#include "model/MindMap.h"

#include <QTest>

#include <cmath>
#include <numbers>

class NewMapsTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultMap()
    {
        const MindMap map;
        QCOMPARE(map.version, 1);
        QCOMPARE(map.title, QStringLiteral("Untitled Map"));
        QCOMPARE(map.nodes.size(), 1);
        const Node &root = map.nodes.first();
        QCOMPARE(root.title, QStringLiteral("Start Here"));
        QCOMPARE(root.position, Point(400, 300));
        QCOMPARE(root.style, NodeStyle::defaultStyle());
        QVERIFY(root.notes.isEmpty() && !root.icon && !root.badge && !root.aiGenerated && !root.emoji && !root.url
            && !root.imageData);
        QVERIFY(map.edges.isEmpty() && map.relationships.isEmpty() && map.regions.isEmpty());
        QCOMPARE(map.layout, MindMap::Layout::manual);
        QCOMPARE(map.canvas.background, QStringLiteral("#FAF8F2"));
        QVERIFY(map.canvas.grid && map.canvas.snap);
        QVERIFY(!map.canvas.themeId);
        // A new map's hierarchical settings equal a default-constructed HierarchicalConfig.
        QCOMPARE(map.hierarchical, HierarchicalConfig {});
        QVERIFY(map.createdAt.isValid() && map.updatedAt.isValid());
    }

    void templateList()
    {
        const auto &list = MindMap::templates();
        // The five templates come in this fixed order, which later index-based checks rely on.
        QCOMPARE(list.size(), 5);
        QStringList names;
        for (const auto &t : list)
            names << t.name;
        QCOMPARE(names, (QStringList { "Brainstorm", "Project Plan", "Meeting Notes", "Research", "Personal Goals" }));
        QCOMPARE(list.at(2).icon, QStringLiteral("person.3"));
        QCOMPARE(list.at(2).topics, (QStringList { "Agenda", "Decisions", "Action Items", "Follow-ups" }));
    }

    void templatePositions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("child");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Meeting Notes has four topics at quarter turns, starting straight above the root: Agenda
        // at (400, 300 - 180), then Decisions at (400 + 180, 300), and so on.
        QTest::newRow("meeting 0") << "Meeting Notes" << 0 << "Agenda" << 400.0 << 120.0;
        QTest::newRow("meeting 1") << "Meeting Notes" << 1 << "Decisions" << 580.0 << 300.0;
        QTest::newRow("meeting 2") << "Meeting Notes" << 2 << "Action Items" << 400.0 << 480.0;
        QTest::newRow("meeting 3") << "Meeting Notes" << 3 << "Follow-ups" << 220.0 << 300.0;
        // Brainstorm has five topics 72° apart. Child 1 lies at -18°: 180·cos(-18°) ≈ 171.19 and
        // 180·sin(-18°) ≈ -55.62, giving (571.19, 244.38). Child 4 at 198° mirrors it to 228.81.
        QTest::newRow("brainstorm 1") << "Brainstorm" << 1 << "Research" << 571.19 << 244.38;
        QTest::newRow("brainstorm 4") << "Brainstorm" << 4 << "Next Steps" << 228.81 << 244.38;
    }

    void templatePositions()
    {
        QFETCH(QString, name);
        QFETCH(int, child);
        QFETCH(QString, title);
        QFETCH(double, x);
        QFETCH(double, y);
        QStringList topics;
        // The topics come from the template with this name; a name matching none would leave the
        // list empty.
        for (const auto &t : MindMap::templates())
            if (t.name == name)
                topics = t.topics;
        const MindMap map = MindMap::fromTemplate(name, topics);
        QCOMPARE(map.title, name);
        QCOMPARE(map.nodes.first().title, name);
        QCOMPARE(map.nodes.first().position, Point(400, 300));
        QCOMPARE(map.nodes.size(), topics.size() + 1);
        QCOMPARE(map.edges.size(), topics.size());
        // Index child + 1 skips the root at index 0, and edges are indexed by child directly.
        const Node &n = map.nodes.at(child + 1);
        QCOMPARE(n.title, title);
        // The expected values are rounded to two decimals, so a 0.01 tolerance is used here;
        // exactness is checked in the next test.
        QVERIFY2(qAbs(n.position.x - x) < 0.01 && qAbs(n.position.y - y) < 0.01,
            qPrintable(QStringLiteral("at (%1, %2)").arg(n.position.x).arg(n.position.y)));
        const Edge &e = map.edges.at(child);
        QCOMPARE(e.from, map.nodes.first().id);
        QCOMPARE(e.to, n.id);
        QCOMPARE(e.style, EdgeStyle::standard());
        QVERIFY(e.label.isEmpty() && !e.controlPointOffset);
    }

    // The children's positions are the doubles of the angle expression itself, not rounded.
    void templatePositionsAreExact()
    {
        for (const MindMap::Template &t : MindMap::templates()) {
            const MindMap map = MindMap::fromTemplate(t.name, t.topics);
            const qsizetype n = t.topics.size();
            for (qsizetype i = 0; i < n; ++i) {
                // The first child sits at -π/2 and each next one is 2π/n further on; QCOMPARE on
                // Point demands these exact doubles.
                const double theta = double(i) * 2 * std::numbers::pi / double(n) - std::numbers::pi / 2;
                QCOMPARE(map.nodes.at(i + 1).position, Point(400 + 180 * std::cos(theta), 300 + 180 * std::sin(theta)));
            }
        }
    }

    void templateMapSettingsAreThoseOfANewMap()
    {
        // Any name and topic list can be passed; the map settings must still equal those of a
        // default map.
        const MindMap map = MindMap::fromTemplate(QStringLiteral("Research"), { QStringLiteral("A") });
        QCOMPARE(map.version, 1);
        QCOMPARE(map.layout, MindMap::Layout::manual);
        QCOMPARE(map.canvas, CanvasConfig {});
        QVERIFY(!map.canvas.themeId);
        QCOMPARE(map.hierarchical, HierarchicalConfig {});
        QVERIFY(map.relationships.isEmpty() && map.regions.isEmpty());
        QVERIFY(map.createdAt.isValid() && map.updatedAt.isValid());
        for (const Node &n : map.nodes) {
            QCOMPARE(n.style, NodeStyle::defaultStyle());
            QVERIFY(n.notes.isEmpty() && !n.icon && !n.badge && !n.aiGenerated && !n.emoji && !n.url && !n.imageData);
        }
    }

    void emptyTemplateHasOnlyTheRoot()
    {
        // "Empty" is not one of the listed templates; with no topics only the root is made and
        // there are no edges.
        const MindMap map = MindMap::fromTemplate(QStringLiteral("Empty"), {});
        QCOMPARE(map.nodes.size(), 1);
        QVERIFY(map.edges.isEmpty());
    }

    void templatesAreFreshEachTime()
    {
        const auto &t = MindMap::templates().first();
        const MindMap a = MindMap::fromTemplate(t.name, t.topics);
        const MindMap b = MindMap::fromTemplate(t.name, t.topics);
        // The two maps differ only because every id is new, while each node's position is the
        // same.
        QVERIFY(!(a == b));
        for (qsizetype i = 0; i < a.nodes.size(); ++i) {
            QVERIFY(a.nodes.at(i).id != b.nodes.at(i).id);
            QCOMPARE(a.nodes.at(i).position, b.nodes.at(i).position);
        }
    }
};

QTEST_GUILESS_MAIN(NewMapsTest)
#include "tst_NewMaps.moc"
