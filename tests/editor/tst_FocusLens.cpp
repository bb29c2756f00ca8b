/*
 * Tests lensOpacity under each FocusLens. With no lens every topic is shown at full strength. The
 * priority lens shows each listed badge at 1.0 and an unbadged topic at 0.2. The progress lens
 * shows done, in progress and blocked at 1.0, and priority badges or no badge at 0.25. The depth
 * lens fades by 0.2 per level down to a floor of 0.2. The enum text conversions and case order are
 * checked as well.
 */
#include "EditorTestSupport.h"

// How strongly each focus lens shows a topic.
class FocusLensTest : public QObject
{
    Q_OBJECT

    using Lens = MindMapViewModel::FocusLens;

private slots:
    void badgeLenses_data()
    {
        QTest::addColumn<std::optional<Badge>>("badge");
        QTest::addColumn<double>("priority");
        QTest::addColumn<double>("progress");
        QTest::newRow("none") << std::optional<Badge>() << 0.2 << 0.25;
        QTest::newRow("priority 1") << std::optional<Badge>(Badge::priority1) << 1.0 << 0.25;
        QTest::newRow("priority 2") << std::optional<Badge>(Badge::priority2) << 1.0 << 0.25;
        QTest::newRow("priority 3") << std::optional<Badge>(Badge::priority3) << 1.0 << 0.25;
        QTest::newRow("done") << std::optional<Badge>(Badge::done) << 1.0 << 1.0;
        QTest::newRow("in progress") << std::optional<Badge>(Badge::inProgress) << 1.0 << 1.0;
        QTest::newRow("blocked") << std::optional<Badge>(Badge::blocked) << 1.0 << 1.0;
    }
    void badgeLenses()
    {
        QFETCH(std::optional<Badge>, badge);
        QFETCH(double, priority);
        QFETCH(double, progress);
        EditorHarness h;
        // A copy of the root is used, so the badge changes only on this copy and not in the map;
        // lensOpacity is given the node itself.
        Node n = h->mindMap().nodes.first();
        n.badge = badge;
        QCOMPARE(h->lensOpacity(n), 1.0);
        h->setActiveLens(Lens::priority);
        QCOMPARE(h->lensOpacity(n), priority);
        h->setActiveLens(Lens::progress);
        QCOMPARE(h->lensOpacity(n), progress);
    }

    void depthLens_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<double>("opacity");
        QTest::newRow("root") << 0 << 1.0;
        QTest::newRow("child") << 1 << 0.8;
        QTest::newRow("grandchild") << 2 << 0.6;
        QTest::newRow("depth 3") << 3 << 0.4;
        QTest::newRow("depth 4") << 4 << 0.2;
        // Past depth 4 the opacity stays at the 0.2 floor rather than reaching zero.
        QTest::newRow("depth 7") << 7 << 0.2;
    }
    void depthLens()
    {
        QFETCH(int, depth);
        QFETCH(double, opacity);
        NamedMap m;
        m.topic("t0");
        for (int i = 1; i <= depth; ++i)
            m.topic(QString("t%1").arg(i)).edge(QString("t%1").arg(i - 1), QString("t%1").arg(i));
        EditorHarness h(m.map);
        h->setActiveLens(Lens::depth);
        QCOMPARE(h->lensOpacity(topicOf(*h, m[QString("t%1").arg(depth)])), opacity);
    }

    // A topic that is not on the map counts as depth 0, so the depth lens shows it at 1.0.
    void depthLensOnUnknownTopicCountsAsRoot()
    {
        EditorHarness h;
        h->setActiveLens(Lens::depth);
        QCOMPARE(h->lensOpacity(Node::make("elsewhere", Point())), 1.0);
    }

    void lensTexts()
    {
        QCOMPARE(enumToText(Lens::none), QStringLiteral("None"));
        QCOMPARE(enumToText(Lens::depth), QStringLiteral("Depth"));
        QCOMPARE(enumFromText<Lens>(u"Progress"), std::optional<Lens>(Lens::progress));
        const auto all = enumCases<Lens>();
        // enumCases must list the lenses in declaration order: none, priority, progress, depth.
        QCOMPARE(QList<Lens>(all.begin(), all.end()),
            (QList<Lens> { Lens::none, Lens::priority, Lens::progress, Lens::depth }));
    }
};

QTEST_GUILESS_MAIN(FocusLensTest)
#include "tst_FocusLens.moc"
