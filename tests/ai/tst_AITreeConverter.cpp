/*
 * Tests how AITreeConverter turns a proposed tree into map content. It checks the order of topics
 * and links, the marks and styles they get, and where the layout engines place them. It also
 * checks how the theme is resolved from an explicit id or from stored settings, and how children
 * merge into an existing map beside a parent. Every converter built by converter() shares the
 * settings store that init() recreates.
 */
#include "MapInvariants.h"
#include "TestSupport.h"
#include "ai/AITreeConverter.h"
#include "layout/LayoutFactory.h"
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "model/Theme.h"

#include <QTemporaryDir>
#include <QTest>

// Turning proposed trees into map content.
class AITreeConverterTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Recreated by init() before each test and handed to each converter as a raw pointer.
    std::unique_ptr<SettingsStore> m_settings;

    // Uses a 1200 by 800 canvas, the tree layout and the "corvanta" theme id unless a test asks
    // otherwise.
    AITreeConverter converter(MindMap::Layout layout = MindMap::Layout::tree,
        std::optional<QString> themeId = QStringLiteral("corvanta")) const
    {
        return AITreeConverter { Size(1200, 800), layout, std::move(themeId), m_settings.get() };
    }

    // Five topics: Root with A (holding A1 and A2) and B, which is the only topic with notes.
    static AITreeNode sample()
    {
        return AITreeNode::withChildren(QStringLiteral("Root"),
            { AITreeNode::withChildren(QStringLiteral("A"),
                  { AITreeNode::leaf(QStringLiteral("A1")), AITreeNode::leaf(QStringLiteral("A2")) }),
                AITreeNode(QStringLiteral("B"), QStringLiteral("about B")) });
    }

    static QStringList titles(const MindMap &map) { return TestSupport::strings(map.nodes, &Node::title); }

    // An empty title stands for an id the map doesn't hold.
    static QString title(const MindMap &map, const QUuid &id) { return map.node(id) ? map.node(id)->title : QString(); }

    // Returns the first built-in theme with exactly `sets` colour sets, or a default Theme whose
    // empty id the caller checks for.
    static Theme themeWithSets(int sets)
    {
        for (const Theme &t : Theme::builtIn())
            if (t.nodeColors.size() == sets)
                return t;
        return {};
    }

private slots:
    // The ini file lives in the directory shared by all tests, so a default theme stored by one
    // test is removed before the next.
    void init()
    {
        m_settings = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings.ini")));
        m_settings->remove(QStringLiteral("defaultTheme"));
    }

    void preOrderWithLinksAfterTheirTopics()
    {
        // Topics come out in pre-order, and the links follow the same pre-order of their child
        // ends.
        const MindMap map = converter().convert(sample());
        QCOMPARE(titles(map), (QStringList { "Root", "A", "A1", "A2", "B" }));
        QStringList links;
        for (const Edge &e : map.edges)
            links.append(title(map, e.from) + "->" + title(map, e.to));
        QCOMPARE(links, (QStringList { "Root->A", "A->A1", "A->A2", "Root->B" }));
        QCOMPARE(map.title, QStringLiteral("Root"));
        // Notes are copied where the proposal has them, and the root's absent notes become an
        // empty string.
        QCOMPARE(map.nodes.at(4).notes, QStringLiteral("about B"));
        QCOMPARE(map.nodes.at(0).notes, QString());
        QVERIFY2(MapInvariants::check(map).isEmpty(), qPrintable(MapInvariants::check(map)));
    }

    void topicsAndLinksCarryTheAIMarks()
    {
        // Every topic is flagged as AI-generated and gets the same plain style. Every link gets
        // the same colour, triangle arrow and taper.
        const MindMap map = converter().convert(sample());
        for (const Node &n : map.nodes) {
            QCOMPARE(n.aiGenerated, std::optional<bool>(true));
            QVERIFY(!n.icon && !n.badge && !n.emoji && !n.url && !n.imageData);
            QCOMPARE(n.style.shape, NodeStyle::Shape::roundedRect);
            QCOMPARE(n.style.iconSize, 16.0);
            QVERIFY(!n.style.bold && !n.style.italic);
        }
        for (const Edge &e : map.edges) {
            QCOMPARE(e.style.color, QStringLiteral("#3B82A0"));
            QVERIFY(!e.style.dashed);
            QCOMPARE(e.style.arrowHead, EdgeStyle::ArrowHead::triangle);
            QCOMPARE(e.style.taper, (EdgeStyle::TaperConfig { 6.0, 2.0, EdgeStyle::TaperEasing::quadraticIn }));
            QVERIFY(e.label.isEmpty() && !e.controlPointOffset);
        }
        // The layout is applied to positions during conversion, and the map itself is stored as
        // manual, with grid and snap on.
        QCOMPARE(map.layout, MindMap::Layout::manual);
        QVERIFY(map.relationships.isEmpty() && map.regions.isEmpty());
        QCOMPARE(map.hierarchical, HierarchicalConfig());
        QVERIFY(map.canvas.grid && map.canvas.snap);
    }

    void layouts_data()
    {
        QTest::addColumn<MindMap::Layout>("layout");
        QTest::addColumn<MindMap::Layout>("placedAs");
        QTest::newRow("tree") << MindMap::Layout::tree << MindMap::Layout::tree;
        // A requested manual layout places its topics with the tree engine.
        QTest::newRow("manual places as tree") << MindMap::Layout::manual << MindMap::Layout::tree;
        QTest::newRow("radial") << MindMap::Layout::radial << MindMap::Layout::radial;
        QTest::newRow("vertical") << MindMap::Layout::verticalTree << MindMap::Layout::verticalTree;
        QTest::newRow("left-right") << MindMap::Layout::leftRightTree << MindMap::Layout::leftRightTree;
        QTest::newRow("org chart") << MindMap::Layout::orgChart << MindMap::Layout::orgChart;
    }
    void layouts()
    {
        QFETCH(MindMap::Layout, layout);
        QFETCH(MindMap::Layout, placedAs);
        const MindMap map = converter(layout).convert(sample());
        // Each position must equal what the same engine gives for these nodes and links on the
        // 1200 by 800 canvas.
        const LayoutResult expected = makeLayout(placedAs)->layout(map.nodes, map.edges, Size(1200, 800));
        for (const Node &n : map.nodes)
            QCOMPARE(n.position, expected.value(n.id).value());
        QCOMPARE(map.layout, MindMap::Layout::manual);
    }

    void rootAlone()
    {
        // A proposal with no children gives one topic, no links, and the tree engine's position
        // for a lone node.
        const MindMap map = converter().convert(AITreeNode(QStringLiteral("Solo")));
        QCOMPARE(map.nodes.size(), 1);
        QVERIFY(map.edges.isEmpty());
        QCOMPARE(map.title, QStringLiteral("Solo"));
        QCOMPARE(map.nodes.first().position,
            makeLayout(MindMap::Layout::tree)
                ->layout(map.nodes, map.edges, Size(1200, 800))
                .value(map.nodes.first().id));
    }

    // An explicit built-in id is used as given, and an unknown explicit id falls back to
    // "corvanta". With no id, the stored default is used when it resolves, whether it is a
    // built-in theme or the saved theme "mine" addressed as "custom_mine"; otherwise "corvanta" is
    // used.
    void themes_data()
    {
        QTest::addColumn<std::optional<QString>>("themeId");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("resolved");
        const QString other = Theme::builtIn().last().id;
        QTest::newRow("given built-in") << std::optional<QString>(other) << QString() << other;
        QTest::newRow("custom id falls back")
            << std::optional<QString>(QStringLiteral("custom-1234")) << QString() << "corvanta";
        QTest::newRow("none stored") << std::optional<QString>() << QString() << "corvanta";
        QTest::newRow("stored default") << std::optional<QString>() << other << other;
        QTest::newRow("stored unknown") << std::optional<QString>() << "gone"
                                        << "corvanta";
        QTest::newRow("stored custom theme") << std::optional<QString>() << "custom_mine"
                                             << "custom_mine";
    }
    void themes()
    {
        QFETCH(std::optional<QString>, themeId);
        QFETCH(QString, stored);
        QFETCH(QString, resolved);
        CustomTheme mine;
        mine.id = QStringLiteral("mine");
        mine.name = QStringLiteral("Mine");
        mine.background = QStringLiteral("#101010");
        mine.edgeColor = QStringLiteral("#202020");
        mine.nodeColors = { { "#303030", "#404040", "#FFFFFF", std::nullopt } };
        // Saves one custom theme, with id "mine", under the settings key the custom theme store
        // reads.
        m_settings->setValue(CustomThemeStore::settingsKey(), CustomTheme::encodeList({ mine }));
        if (!stored.isEmpty())
            m_settings->setValue(QStringLiteral("defaultTheme"), stored);
        const MindMap map = converter(MindMap::Layout::tree, themeId).convert(sample());
        // The expected theme is resolved through the same store, and the map's canvas and root
        // fill must come from it.
        const Theme theme = CustomThemeStore::resolve(resolved, *m_settings);
        QCOMPARE(theme.id, resolved);
        QCOMPARE(map.canvas.themeId, std::optional<QString>(resolved));
        QCOMPARE(map.canvas.background, theme.background);
        QCOMPARE(map.nodes.first().style.fill, theme.nodeColors.first().fill);
    }

    // The deepest colour set serves every deeper level.
    void depthStyles()
    {
        const Theme theme = themeWithSets(5);
        QVERIFY(!theme.id.isEmpty());
        const AITreeConverter c = converter(MindMap::Layout::tree, theme.id);
        // Depths 5 to 7 reuse set 4, the last of the five: depth 6 gives min(6, 4) = 4.
        for (int depth = 0; depth < 8; ++depth) {
            const Theme::NodeColorSet &set = theme.nodeColors.at(std::min(depth, 4));
            const NodeStyle style = c.nodeStyle(depth);
            QCOMPARE(style.fill, set.fill);
            QCOMPARE(style.stroke, set.stroke);
            QCOMPARE(style.textColor, set.textColor);
            QCOMPARE(style.fillGradient, set.fillGradient);
        }
    }

    // The parent sits at (100, 200). Children go 180 to its right and 60 apart, the first one
    // floor(n/2)·60 above the parent. Three children start at 140, four start at 200 − 120 = 80,
    // and one stays at 200.
    void mergePositions_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QList<double>>("ys");
        QTest::newRow("three") << 3 << QList<double> { 140, 200, 260 };
        QTest::newRow("four: one more above") << 4 << QList<double> { 80, 140, 200, 260 };
        QTest::newRow("one") << 1 << QList<double> { 200 };
    }
    void mergePositions()
    {
        QFETCH(int, children);
        QFETCH(QList<double>, ys);
        MindMap map { MindMap::Blank {} };
        const Node parent = Node::make(QStringLiteral("P"), Point(100, 200));
        map.nodes.append(parent);
        QList<AITreeNode> list;
        for (int i = 0; i < children; ++i)
            list.append(AITreeNode::leaf(QStringLiteral("c%1").arg(i)));
        // The last argument is the parent's depth, and children are styled one level below it.
        converter().mergeChildren(list, map, parent.id, 0);
        QCOMPARE(map.nodes.size(), children + 1);
        for (int i = 0; i < children; ++i) {
            QCOMPARE(map.nodes.at(i + 1).position, Point(280, ys.at(i)));
            QCOMPARE(map.edges.at(i).from, parent.id);
            QCOMPARE(map.edges.at(i).to, map.nodes.at(i + 1).id);
        }
    }

    // Grandchildren go another 180 to the right of their parent and sit 50 apart, so two start at
    // 200 − 50 = 150. Anything below the grandchildren is dropped.
    void mergeGrandchildrenAndDropsDeeper()
    {
        MindMap map { MindMap::Blank {} };
        const Node parent = Node::make(QStringLiteral("P"), Point(100, 200));
        map.nodes.append(parent);
        const AITreeNode child = AITreeNode::withChildren(QStringLiteral("C"),
            { AITreeNode::withChildren(QStringLiteral("G1"), { AITreeNode::leaf(QStringLiteral("deeper")) }),
                AITreeNode::leaf(QStringLiteral("G2")) });
        const AITreeConverter c = converter();
        c.mergeChildren({ child }, map, parent.id, 1);
        QCOMPARE(titles(map), (QStringList { "P", "C", "G1", "G2" }));
        QCOMPARE(map.nodes.at(1).position, Point(280, 200));
        QCOMPARE(map.nodes.at(2).position, Point(460, 150));
        QCOMPARE(map.nodes.at(3).position, Point(460, 200));
        // Styles follow depth from the given parent depth of 1: the child is at depth 2 and the
        // grandchildren at depth 3.
        QCOMPARE(map.nodes.at(1).style, c.nodeStyle(2));
        QCOMPARE(map.nodes.at(2).style, c.nodeStyle(3));
        // The second link runs from C, so a child's link comes before its grandchildren's links.
        QCOMPARE(map.edges.at(1).from, map.nodes.at(1).id);
        QVERIFY(map.nodes.at(2).aiGenerated.value_or(false));
        QVERIFY(MapInvariants::check(map).isEmpty());
    }

    void mergeUnderAMissingParent()
    {
        // A parent id absent from the map is treated as standing at (0, 0), so the two children
        // land at x 180, y −60 and y 0. Their links still name the missing id.
        MindMap map { MindMap::Blank {} };
        const QUuid missing = QUuid::createUuid();
        converter().mergeChildren(
            { AITreeNode::leaf(QStringLiteral("a")), AITreeNode::leaf(QStringLiteral("b")) }, map, missing, 0);
        QCOMPARE(map.nodes.at(0).position, Point(180, -60));
        QCOMPARE(map.nodes.at(1).position, Point(180, 0));
        QCOMPARE(map.edges.at(0).from, missing);
    }

    // A deep proposed tree is converted without recursion.
    void deepTree()
    {
        AITreeNode node = AITreeNode::leaf(QStringLiteral("leaf"));
        // 50,000 wrappers around one leaf make 50,001 topics, with the leaf last in pre-order.
        for (int i = 0; i < 50000; ++i)
            node = AITreeNode::withChildren(QStringLiteral("n"), { node });
        const MindMap map = converter().convert(node);
        QCOMPARE(map.nodes.size(), 50001);
        QCOMPARE(map.nodes.last().title, QStringLiteral("leaf"));
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(AITreeConverterTest)
#include "tst_AITreeConverter.moc"
