/*
 * Tests how the editor picks and applies themes. It checks which theme governs a map: the map's
 * own id, then the "defaultTheme" setting, with "corvanta" as the fallback. It also checks the
 * styles new topics get by depth, how applyTheme recolours a map by depth, how applyBranchColors
 * colours each root's child branches from fixed palettes, and the width tapers of hierarchical
 * edges. Custom themes reach the editor by writing an encoded list under
 * CustomThemeStore::settingsKey() into the harness settings, where the test then refers to them as
 * "custom_" plus their id.
 */
#include "EditorTestSupport.h"
#include "model/CustomThemeStore.h"
#include "model/Theme.h"

// The governing theme, styles of new topics, applying themes, branch colours and tapers.
class ThemingTest : public QObject
{
    Q_OBJECT

    static NodeStyle styleFromSet(const Theme::NodeColorSet &set)
    {
        // Expected style for a colour set: the set's three colours, plus the rounded shape and
        // icon size 16 that nodeStyleForDepth must also produce, since the comparisons take the
        // whole style.
        NodeStyle s;
        s.fill = set.fill;
        s.stroke = set.stroke;
        s.textColor = set.textColor;
        s.shape = NodeStyle::Shape::roundedRect;
        s.iconSize = 16;
        return s;
    }

    // A chain root -> n1 -> n2 ... of the given length below the root.
    static NamedMap chain(int length)
    {
        NamedMap m;
        // n0 is the root and each step links n(i-1) to ni, so chain(3) gives four topics and three
        // edges; node index and edge index both equal depth, which the loops and taper rows rely
        // on.
        m.topic("n0");
        for (int i = 1; i <= length; ++i)
            m.topic(QString("n%1").arg(i)).edge(QString("n%1").arg(i - 1), QString("n%1").arg(i));
        return m;
    }

    // A stored custom theme is named on a map as "custom_" plus its id, so this one is reached as
    // "custom_mine".
    static CustomTheme mine()
    {
        CustomTheme theme;
        theme.id = QStringLiteral("mine");
        theme.name = QStringLiteral("Mine");
        theme.background = QStringLiteral("#FFFFFF");
        theme.edgeColor = QStringLiteral("#445566");
        // Set 0 serves depth 0, and set 1 (fill #112233) serves depth 1, which is what a new child
        // of the root receives.
        theme.nodeColors
            = { { "#000000", "#000000", "#FFFFFF", std::nullopt }, { "#112233", "#222222", "#FFFFFF", std::nullopt } };
        return theme;
    }

private slots:
    void currentTheme_data()
    {
        QTest::addColumn<QString>("mapTheme");
        QTest::addColumn<QString>("defaultTheme");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing set") << QString() << QString() << "corvanta";
        QTest::newRow("default setting") << QString() << "ocean"
                                         << "ocean";
        QTest::newRow("unknown default") << QString() << "nope"
                                         << "corvanta";
        // The map's id wins over the default setting.
        QTest::newRow("map wins") << "forest"
                                  << "ocean"
                                  << "forest";
        // The map's id still wins when nothing stored matches it: the result falls back to
        // corvanta, not to the "ocean" default.
        QTest::newRow("custom theme id") << "custom_x"
                                         << "ocean"
                                         << "corvanta";
        QTest::newRow("stored custom theme on the map") << "custom_mine"
                                                        << "ocean"
                                                        << "custom_mine";
        QTest::newRow("stored custom theme by default") << QString() << "custom_mine"
                                                        << "custom_mine";
    }
    void currentTheme()
    {
        QFETCH(QString, mapTheme);
        QFETCH(QString, defaultTheme);
        QFETCH(QString, expected);
        MindMap map;
        if (!mapTheme.isEmpty())
            map.canvas.themeId = mapTheme;
        EditorHarness h(map);
        // Settings are written after the harness is built, and the expectations show that
        // currentTheme reads them when asked.
        h.settings->setValue(CustomThemeStore::settingsKey(), CustomTheme::encodeList({ mine() }));
        if (!defaultTheme.isEmpty())
            h.settings->setValue("defaultTheme", defaultTheme);
        QCOMPARE(h->currentTheme().id, expected);
    }

    // New topics of a map in a custom theme take that theme's colours, also after the theme
    // is edited in the theme windows.
    void customThemeColoursNewTopics()
    {
        NamedMap m;
        m.topic("R", 0, 0);
        m.map.canvas.themeId = QStringLiteral("custom_mine");
        EditorHarness h(m.map);
        CustomTheme theme = mine();
        h.settings->setValue(CustomThemeStore::settingsKey(), CustomTheme::encodeList({ theme }));
        h->selectNode(m["R"], false);
        h->addChild(m["R"]);
        QCOMPARE(h->mindMap().nodes.last().style.fill, QStringLiteral("#112233"));
        QCOMPARE(h->mindMap().edges.last().style.color, QStringLiteral("#445566"));
        theme.nodeColors[1].fill = QStringLiteral("#ABCDEF");
        // The edited theme is stored again without reopening the editor; the next child picks up
        // the new fill, so the store is read at each creation.
        h.settings->setValue(CustomThemeStore::settingsKey(), CustomTheme::encodeList({ theme }));
        h->addChild(m["R"]);
        QCOMPARE(h->mindMap().nodes.last().style.fill, QStringLiteral("#ABCDEF"));
        CHECK_MAP(*h);
    }

    void newTopicStyles()
    {
        MindMap map;
        map.canvas.themeId = "ocean";
        EditorHarness h(map);
        const Theme &ocean = Theme::withId("ocean");
        QCOMPARE(h->nodeStyleForDepth(1), styleFromSet(ocean.nodeColors.at(1)));
        // Depth 9 is past the ocean sets, so the last set is used; deeper topics clamp to the
        // final set.
        QCOMPARE(h->nodeStyleForDepth(9), styleFromSet(ocean.nodeColors.last()));
        h->applyTheme(Theme::withId("aurora")); // gradients in every set
        // New-topic styles carry no fill gradient even when every set of the applied theme has
        // one.
        QVERIFY(!h->nodeStyleForDepth(0).fillGradient);
    }

    void applyThemeColoursByDepth()
    {
        NamedMap m = chain(6);
        // The root is made bold so the test can show that applying a theme changes only colours
        // and gradients.
        m.map.nodes.mutableAt(0).style.bold = true;
        EditorHarness h(m.map);
        const Theme &aurora = Theme::withId("aurora");
        h->applyTheme(aurora);
        CHECK_MAP(*h);
        const MindMap &map = h->mindMap();
        QCOMPARE(map.canvas.background, aurora.background);
        QCOMPARE(map.canvas.themeId, std::optional<QString>(aurora.id));
        for (qsizetype i = 0; i < map.nodes.size(); ++i) {
            // The index doubles as depth in a chain, clamped to the last set; for example, if
            // aurora has five sets, n6 takes set 4.
            const auto &set = aurora.nodeColors.at(std::min<qsizetype>(i, aurora.nodeColors.size() - 1));
            QCOMPARE(map.nodes.at(i).style.fill, set.fill);
            QCOMPARE(map.nodes.at(i).style.fillGradient, set.fillGradient);
        }
        QVERIFY(map.nodes.at(0).style.bold); // shape and weight untouched
        for (const Edge &e : map.edges)
            QCOMPARE(e.style.color, aurora.edgeColor);
        // The whole recolouring stamps the harness clock and takes a single undo snapshot.
        QCOMPARE(map.updatedAt, h.clock);
        QCOMPARE(h->undoStack().size(), 1);
    }

    void singleSetThemeAndCustomTheme()
    {
        EditorHarness h(chain(3).map);
        // The "default" theme has one colour set, so every depth takes it.
        h->applyTheme(Theme::withId("default"));
        const auto &only = Theme::withId("default").nodeColors.first();
        for (const Node &n : h->mindMap().nodes)
            QCOMPARE(n.style.fill, only.fill);
        Theme custom;
        custom.id = "custom_empty";
        custom.background = "#123456";
        custom.edgeColor = "#654321";
        const MindMap before = h->mindMap();
        // The theme id is recorded on the canvas even though no custom theme of that name is
        // stored, so currentTheme falls back to corvanta.
        h->applyTheme(custom); // no colour sets: topics keep their colours
        QCOMPARE(h->mindMap().nodes, before.nodes);
        QCOMPARE(h->mindMap().canvas.themeId, std::optional<QString>("custom_empty"));
        QCOMPARE(h->currentTheme().id, QStringLiteral("corvanta"));
    }

    void applySelectedTheme_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        // Rows for the "selected_theme" setting: none gives corvanta, a known id is used, and an
        // unknown id gives ocean.
        QTest::newRow("nothing stored") << QVariant() << "corvanta";
        QTest::newRow("known") << QVariant("teal") << "teal";
        QTest::newRow("unknown falls to the first") << QVariant("nope") << "ocean";
    }
    void applySelectedTheme()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        EditorHarness h(chain(1).map);
        if (stored.isValid())
            h.settings->setValue("selected_theme", stored);
        const MindMap before = h->mindMap();
        h->applySelectedTheme();
        const Theme &theme = Theme::withId(expected);
        QCOMPARE(h->mindMap().nodes.first().style.fill, theme.nodeColors.first().fill);
        QCOMPARE(h->mindMap().edges.first().style.color, theme.edgeColor);
        // Unlike applyTheme, applySelectedTheme recolours topics and edges but leaves the canvas,
        // including its background and theme id, as it was.
        QCOMPARE(h->mindMap().canvas, before.canvas);
    }

    void branchColours()
    {
        // Root R has nine children, c0 to c8; g2 sits under c2, a six-deep chain d1 to d6 sits
        // under c3, and X and Y form a cycle with no root.
        NamedMap m;
        m.topic("R");
        for (int i = 0; i < 9; ++i)
            m.topic(QString("c%1").arg(i)).edge("R", QString("c%1").arg(i));
        m.topic("g2").edge("c2", "g2");
        QString below = "c3";
        for (int i = 1; i <= 6; ++i) {
            const QString name = QString("d%1").arg(i);
            m.topic(name).edge(below, name);
            below = name;
        }
        m.topic("X").topic("Y").edge("X", "Y").edge("Y", "X"); // rootless cycle
        // Node index 1 is c0; it gets a gradient so the test can check that branch colouring
        // clears it.
        m.map.nodes.mutableAt(1).style.fillGradient = "#000000";
        EditorHarness h(m.map);
        const QString cycleEdgeColour = h->mindMap().edges.last().style.color;
        h->applyBranchColors();
        auto fill = [&](const QString &name) { return h->nodeWithID(m[name])->style.fill; };
        const auto &palettes = MindMapViewModel::branchPalettes();
        // The root gets a fixed colour rather than a palette entry.
        QCOMPARE(fill("R"), QStringLiteral("#37474F"));
        QCOMPARE(fill("c0"), palettes[0][0].fill);
        // With eight families, c8 wraps to family 8 mod 8 = 0.
        QCOMPARE(fill("c8"), palettes[0][0].fill);
        QCOMPARE(fill("g2"), palettes[2][1].fill);
        // d6 is six levels below c3, but the palettes have only levels 0 to 4, so it clamps to
        // level 4.
        QCOMPARE(fill("d6"), palettes[3][4].fill);
        QVERIFY(!h->nodeWithID(m["c0"])->style.fillGradient);
        // Topics that no root reaches keep their fill.
        QCOMPARE(fill("X"), m.map.nodes.at(m.map.indexOfNode(m["X"])).style.fill);
        for (const Edge &e : h->mindMap().edges)
            if (e.to != m["X"] && e.to != m["Y"])
                QCOMPARE(e.style.color, h->nodeWithID(e.to)->style.stroke);
        QCOMPARE(h->mindMap().edges.last().style.color, cycleEdgeColour);
        // The canvas is untouched, and the whole pass is one undo step.
        QCOMPARE(h->mindMap().canvas, m.map.canvas);
        QCOMPARE(h->undoStack().size(), 1);
    }

    // A read map may let several branches reach one topic: the branch walked last (the later
    // root, then the later child) colours it, at its nearest level within that branch.
    // Numbering restarts at family 0 for every root.
    void sharedTopicsTakeTheLastBranch()
    {
        NamedMap m;
        // R1 and R2 have no incoming edges, so they are roots. R2's children in edge order are C,
        // which is family 0, and B, which is family 1.
        m.topic("R1").topic("R2").topic("A").topic("B").topic("C").topic("X").topic("Y").topic("Z");
        m.edge("R1", "A").edge("R2", "C").edge("R2", "B").edge("A", "X");
        m.edge("B", "Y").edge("Y", "X").edge("B", "X").edge("X", "Z");
        EditorHarness h(m.map);
        h->applyBranchColors();
        const auto &palettes = MindMapViewModel::branchPalettes();
        auto colours = [&](const QString &name) {
            const NodeStyle s = h->nodeWithID(m[name])->style;
            return MindMapViewModel::BranchColors { s.fill, s.stroke, s.textColor };
        };
        QCOMPARE(colours("R2").fill, QStringLiteral("#37474F"));
        QCOMPARE(colours("A"), palettes[0][0]);
        QCOMPARE(colours("C"), palettes[0][0]);
        QCOMPARE(colours("B"), palettes[1][0]);
        QCOMPARE(colours("Y"), palettes[1][1]);
        // X is reached through A at level 1, through B->Y->X at level 2, and through B->X at level
        // 1. B is walked last, and its nearest path gives level 1.
        QCOMPARE(colours("X"), palettes[1][1]);
        // Z follows X, one level deeper at level 2.
        QCOMPARE(colours("Z"), palettes[1][2]);
        for (const Edge &e : h->mindMap().edges)
            QCOMPARE(e.style.color, colours(m.ids.key(e.to)).stroke);
    }

    void palettesFollowTheirLevels()
    {
        const auto &palettes = MindMapViewModel::branchPalettes();
        // Eight families of five levels; each level's stroke is the previous level's fill, so the
        // shades run in a chain.
        QCOMPARE(palettes.size(), 8);
        for (const auto &family : palettes) {
            QCOMPARE(family.size(), 5);
            for (int level = 1; level < 5; ++level)
                QCOMPARE(family[level].stroke, family[level - 1].fill);
        }
        // Pins one literal entry, so a change to the palette values also shows up here.
        QCOMPARE(palettes[7][1], (MindMapViewModel::BranchColors { "#F9A825", "#F57F17", "#3A2800" }));
    }

    void taper_data()
    {
        QTest::addColumn<int>("fromDepth");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // The edge from depth 0 runs from 15 to 7.5, the one from depth 1 from 7.5 to 5, and
        // deeper edges stay at 5. chain(3) makes edges.at(k) start at depth k.
        QTest::newRow("root to child") << 0 << 15.0 << 7.5;
        QTest::newRow("depth 1 to 2") << 1 << 7.5 << 5.0;
        QTest::newRow("deeper") << 2 << 5.0 << 5.0;
    }
    void taper()
    {
        QFETCH(int, fromDepth);
        QFETCH(double, start);
        QFETCH(double, end);
        NamedMap m = chain(3);
        MindMapViewModel vm(m.map);
        const auto t = vm.hierarchicalTaper(m.map.edges.at(fromDepth));
        QVERIFY(t);
        QCOMPARE(t->startWidth, start);
        QCOMPARE(t->endWidth, end);
        QCOMPARE(t->easing, EdgeStyle::TaperEasing::linear);
    }

    void noTaper()
    {
        // A default-built view model gives no taper, and neither does a map with edgeSizing
        // switched off.
        MindMapViewModel flat;
        QVERIFY(!flat.hierarchicalTaper(Edge::make(QUuid(), QUuid())));
        NamedMap m = chain(1);
        m.map.hierarchical.edgeSizing = false;
        MindMapViewModel off(m.map);
        QVERIFY(!off.hierarchicalTaper(m.map.edges.first()));
        MindMapViewModel on(chain(1).map);
        // With sizing on, an edge whose endpoints name no topic still gets a taper, ending at
        // 15.0.
        QCOMPARE(on.hierarchicalTaper(Edge::make(QUuid::createUuid(), QUuid::createUuid()))->endWidth, 15.0);
    }
};

QTEST_GUILESS_MAIN(ThemingTest)
#include "tst_Theming.moc"
