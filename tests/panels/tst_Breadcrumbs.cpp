/*
 * Tests three parts of the breadcrumb bar. BreadcrumbPath follows incoming edges up from the first
 * selected topic until it reaches a root or would repeat a topic. BreadcrumbLayout fits widths,
 * places crumbs, chevrons and the counter, and leaves crumbs out behind a gap crumb. BreadcrumbBar
 * is the widget: it shows and hides with the selection, spans its canvas, and selects and centres
 * a topic when one of its crumbs is clicked. Each test builds a map with NamedMap and drives
 * selection through an EditorHarness. The bar reads the selection from that harness.
 */
#include "PanelTestSupport.h"
#include "TestSupport.h"

#include "canvas/CanvasView.h"
#include "panels/BreadcrumbBar.h"
#include "panels/BreadcrumbLayout.h"
#include "panels/BreadcrumbPath.h"
#include "widgets/PanelStyle.h"

// The breadcrumb path, its layout, and the bar over a canvas.
class BreadcrumbsTest : public QObject
{
    Q_OBJECT

    // A tree R > A > B > C, a loop X <> Y, a loop Z <> Q above P, and the lone topic L.
    static NamedMap sample()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").topic("C").topic("X").topic("Y").topic("L");
        m.topic("Z").topic("Q").topic("P");
        // Edges run from parent to child; X and Y point at each other with no root above them, and
        // P hangs off the Z–Q loop.
        m.edge("R", "A").edge("A", "B").edge("B", "C").edge("X", "Y").edge("Y", "X");
        m.edge("Z", "Q").edge("Q", "Z").edge("Q", "P");
        return m;
    }

    // A chain t0 > t1 > ... of `length` topics.
    static NamedMap chain(int length)
    {
        NamedMap m;
        for (int i = 0; i < length; ++i) {
            // Each topic after the first gets an edge from the one before, so t(i-1) is the parent
            // of t(i).
            m.topic(QStringLiteral("t%1").arg(i));
            if (i > 0)
                m.edge(QStringLiteral("t%1").arg(i - 1), QStringLiteral("t%1").arg(i));
        }
        return m;
    }

    // Reduces crumbs to their titles so paths compare as plain string lists.
    static QStringList titles(const QList<Crumb> &path) { return TestSupport::strings(path, &Crumb::title); }

private slots:
    void path_data()
    {
        QTest::addColumn<QStringList>("selected"); // names; "?" is an id with no topic
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing selected") << QStringList {} << QStringList {};
        QTest::newRow("a root alone") << QStringList { "R" } << QStringList { "R" };
        QTest::newRow("three levels down") << QStringList { "C" } << QStringList { "R", "A", "B", "C" };
        // Only the first selected topic builds the path: B gives R, A, B, and L is ignored.
        QTest::newRow("first of several") << QStringList { "B", "L" } << QStringList { "R", "A", "B" };
        // X's parent is Y and Y's parent is X. The walk stops before revisiting X, so the path
        // starts at Y.
        QTest::newRow("loop ends where it started") << QStringList { "X" } << QStringList { "Y", "X" };
        QTest::newRow("loop above the topic") << QStringList { "P" } << QStringList { "Z", "Q", "P" };
        // A fresh id has no topic and no incoming edge, so it yields no crumbs at all.
        QTest::newRow("missing topic, no parent") << QStringList { "?" } << QStringList {};
    }

    void path()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, expected);
        NamedMap m = sample();
        EditorHarness h(m.map);
        OrderedIdSet ids;
        for (const QString &name : selected)
            ids.insert(name == "?" ? QUuid::createUuid() : m[name]);
        h->setSelectedNodeIDs(ids);
        QCOMPARE(titles(BreadcrumbPath::of(*h)), expected);
    }

    void missingSelectedTopicEndsAtItsAncestor()
    {
        NamedMap m = sample();
        const QUuid ghost = QUuid::createUuid();
        // The edge gives the missing topic a parent, so its ancestors R and A appear even though
        // the topic itself gives no crumb.
        m.map.edges.append(Edge::make(m["A"], ghost));
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { ghost });
        QCOMPARE(titles(BreadcrumbPath::of(*h)), (QStringList { "R", "A" }));
    }

    void selfLoopEnds()
    {
        NamedMap m;
        // An edge from S to itself would repeat S at once, so the path is S alone.
        m.topic("S").edge("S", "S");
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["S"] });
        QCOMPARE(titles(BreadcrumbPath::of(*h)), QStringList { "S" });
    }

    // A path deeper than the room keeps its root and its deepest topics, with a gap between
    // that stands for the deepest topic left out; topics without a topic give no crumb here too.
    void aDeepPathKeepsItsRootAndItsDeepestCrumbs()
    {
        NamedMap m = chain(500);
        // The edges into and out of t1 remain, so the walk still passes through t1's id. Only the
        // crumb is dropped, which leaves 499 crumbs for 500 ids.
        m.map.nodes.removeAt(1); // t1 is gone; its edges stay
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["t499"] });
        // With room for 6, the result is root, gap and the four deepest crumbs t496 to t499. The
        // gap takes the id of t495, the deepest crumb left out.
        const QList<Crumb> shown = BreadcrumbPath::shortened(*h, 6);
        QCOMPARE(titles(shown), (QStringList { "t0", "…", "t496", "t497", "t498", "t499" }));
        QCOMPARE(shown.at(1).id, m["t495"]);
        QVERIFY(shown.at(1).gap && !shown.at(0).gap && !shown.at(2).gap);
        // A limit equal to the path's 499 crumbs keeps everything; one less forces a gap at index
        // 1.
        QCOMPARE(BreadcrumbPath::shortened(*h, 499).size(), 499); // exactly the whole path: no gap
        QCOMPARE(BreadcrumbPath::shortened(*h, 498).at(1).gap, true);
        QCOMPARE(BreadcrumbPath::of(*h).size(), 499);
    }

    void fitWidths_data()
    {
        QTest::addColumn<QList<double>>("natural");
        QTest::addColumn<double>("available");
        QTest::addColumn<QList<double>>("fitted");
        QTest::newRow("all fit") << QList<double> { 40, 60 } << 200.0 << QList<double> { 40, 60 };
        // 40 and 300 need 340 of the 200 available. The 40 fits whole and the long one gets the
        // remaining 160. Two 300s get 100 each, and a negative width gives 0.
        QTest::newRow("long one is cut") << QList<double> { 40, 300 } << 200.0 << QList<double> { 40, 160 };
        QTest::newRow("equal shares") << QList<double> { 300, 300 } << 200.0 << QList<double> { 100, 100 };
        QTest::newRow("no room") << QList<double> { 30 } << -5.0 << QList<double> { 0 };
    }

    void fitWidths()
    {
        QFETCH(QList<double>, natural);
        QFETCH(double, available);
        QFETCH(QList<double>, fitted);
        QCOMPARE(BreadcrumbLayout::fitWidths(natural, available), fitted);
    }

    void layoutPlacesChevronsBetweenCrumbs()
    {
        // The asserts read this as inset 12, spacing 4 and chevron width 8. Crumb 0 starts at 12
        // and chevron 0 at 12+40+4=56, so crumb 1 starts at 56+8+4=68. The counter, 30 wide, ends
        // 12 before 600 at top 4, with the last argument appearing as its height. A counter width
        // of 0 gives an empty counter rectangle.
        const BreadcrumbLayout l = BreadcrumbLayout::of({ 40, 50, 60 }, 30, 600, 14);
        QCOMPARE(l.crumbs.size(), 3);
        QCOMPARE(l.chevrons.size(), 2);
        QCOMPARE(l.crumbs.at(0).left(), 12.0);
        QCOMPARE(l.chevrons.at(0).left(), 12.0 + 40 + 4);
        QCOMPARE(l.crumbs.at(1).left(), 12.0 + 40 + 4 + 8 + 4);
        QCOMPARE(l.counter, QRectF(600 - 12 - 30, 4, 30, 14));
        QVERIFY(BreadcrumbLayout::of({ 40 }, 0, 600, 14).counter.isEmpty());
    }

    void barFollowsTheSelectionAndHides()
    {
        NamedMap m = sample();
        EditorHarness h(m.map);
        CanvasView canvas(h.vm.get());
        canvas.resize(640, 480);
        auto *bar = new BreadcrumbBar(*h, &canvas);
        canvas.setBreadcrumbBar(bar);
        canvas.show();
        QVERIFY(!bar->isVisible()); // nothing selected: nothing over the canvas
        h->setSelectedNodeIDs(OrderedIdSet { m["C"] });
        QVERIFY(bar->isVisible());
        // The bar spans the canvas top and stays shorter than 40; after the canvas is resized, its
        // width follows.
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(bar->width(), 640);
        QVERIFY(bar->height() < 40);
        canvas.resize(800, 480);
        QCOMPARE(bar->width(), 800);
        QCOMPARE(titles(bar->path()), (QStringList { "R", "A", "B", "C" }));
        h->setSelectedNodeIDs({});
        QVERIFY(!bar->isVisible());
    }

    void clickingTheRootCrumbGoesThere()
    {
        NamedMap m = sample();
        // R is the first topic added, so index 0 is R, placed at (100, 50).
        m.map.nodes.mutableAt(0).position = Point(100, 50);
        EditorHarness h(m.map);
        // Centring R in an 800×600 canvas gives offset (400-100, 300-50), as checked below.
        h->lastKnownCanvasSize = QSizeF(800, 600);
        QWidget canvas;
        canvas.resize(640, 480);
        auto *bar = new BreadcrumbBar(*h, &canvas);
        canvas.show();
        // Waiting for exposure means the bar has been laid out before the click is aimed at a
        // crumb's centre.
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        h->setSelectedNodeIDs(OrderedIdSet { m["C"] });
        // An edge selection is added so the click can be shown to clear it while selecting R.
        h->setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(0).id });
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->currentLayout().crumbs.at(0).center().toPoint());
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["R"] });
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->canvasOffset(), QSizeF(400 - 100, 300 - 50));
        // Navigating by a crumb leaves nothing on the undo stack.
        QVERIFY(h->undoStack().isEmpty());
        QCOMPARE(titles(bar->path()), QStringList { "R" });
    }

    // Crumbs near the root give way to the gap until the others show whole; the root and the
    // last crumb stay. Widths here: 10 points a letter, 16 for each chevron and its spacing.
    void leaveOutToFit_data()
    {
        QTest::addColumn<QStringList>("path"); // "…" is a gap
        QTest::addColumn<double>("available");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("gapStandsFor"); // the deepest crumb left out
        const QStringList five { "root", "aa", "bbb", "cccc", "last" };
        QTest::newRow("all fit") << five << 1000.0 << five << "";
        // With 10 per letter and 16 per chevron, the five crumbs need 170+64=234. Replacing aa
        // with the one-letter gap gives 160+64=224, which fits 230. At 150, only root, gap and
        // last fit (90+32=122), so the gap stands for cccc.
        QTest::newRow("one gives way") << five << 230.0 << QStringList { "root", "…", "bbb", "cccc", "last" } << "aa";
        QTest::newRow("all but root and last")
            << five << 150.0 << QStringList { "root", "…", "last" } << "cccc";
        QTest::newRow("too narrow for even those") << five << 10.0 << QStringList { "root", "…", "last" } << "cccc";
        // An existing gap absorbs bbb: root, gap, cccc, last need 130+48=178, which fits 200. The
        // gap then takes bbb's id.
        QTest::newRow("a gap already there")
            << QStringList { "root", "…", "bbb", "cccc", "last" } << 200.0 << QStringList { "root", "…", "cccc", "last" }
            << "bbb";
        QTest::newRow("two crumbs are never shortened") << QStringList { "root", "last" } << 10.0
                                                        << QStringList { "root", "last" } << "";
    }
    void leaveOutToFit()
    {
        QFETCH(QStringList, path);
        QFETCH(double, available);
        QFETCH(QStringList, shown);
        QFETCH(QString, gapStandsFor);
        QHash<QString, QUuid> ids;
        QList<Crumb> crumbs;
        for (const QString &title : path) {
            ids.insert(title, QUuid::createUuid());
            // The titles in each row are distinct, so each one keys a single id; the crumb titled
            // "…" is marked as the gap.
            crumbs.append({ ids.value(title), title, title == QStringLiteral("…") });
        }
        const QList<Crumb> fitted = BreadcrumbLayout::leaveOutToFit(
            crumbs, [](const Crumb &c, bool) { return 10.0 * c.title.size(); }, available);
        QCOMPARE(titles(fitted), shown);
        if (!gapStandsFor.isEmpty())
            QCOMPARE(fitted.at(1).id, ids.value(gapStandsFor));
    }

    // In the bar, a deep topic's path shows whole titles within the width, the topic itself last,
    // and the gap goes up to the deepest topic it stands for.
    void aDeepTopicsCrumbsFitTheBar()
    {
        NamedMap m = chain(2000);
        EditorHarness h(m.map);
        h->lastKnownCanvasSize = QSizeF(800, 600);
        QWidget canvas;
        canvas.resize(640, 480);
        auto *bar = new BreadcrumbBar(*h, &canvas);
        // The parent here is a plain QWidget, so the bar's geometry is set directly to the full
        // width at its preferred height.
        bar->setGeometry(0, 0, 640, bar->sizeHint().height());
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        h->setSelectedNodeIDs(OrderedIdSet { m["t1999"] });
        const QList<Crumb> shown = bar->path();
        QCOMPARE(shown.first().title, QStringLiteral("t0"));
        QVERIFY(shown.at(1).gap);
        QCOMPARE(shown.last().title, QStringLiteral("t1999"));
        QCOMPARE(shown.at(shown.size() - 2).title, QStringLiteral("t1998"));
        const BreadcrumbLayout layout = bar->currentLayout();
        // The last crumb must end inside the right inset.
        QVERIFY(layout.crumbs.last().right() <= 640 - BreadcrumbLayout::horizontalInset);
        for (qsizetype i = 0; i < shown.size(); ++i) // nothing cut
            QVERIFY(layout.crumbs.at(i).width()
                >= QFontMetricsF(PanelStyle::font(11, i + 1 == shown.size() ? QFont::DemiBold : QFont::Normal))
                        .horizontalAdvance(shown.at(i).title) - 0.01);
        // Clicking the gap selects the topic it stands for, and the path rebuilt from that
        // selection ends there.
        QTest::mouseClick(bar, Qt::LeftButton, {}, layout.crumbs.at(1).center().toPoint());
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { shown.at(1).id });
        QCOMPARE(bar->path().last().id, shown.at(1).id);
        h->setSelectedNodeIDs(OrderedIdSet { m["t1999"] });
        // The topic is reselected first so the wider bar lays out the same deep path with room for
        // more crumbs.
        bar->resize(1200, bar->height()); // more room: more crumbs
        QVERIFY(bar->path().size() > shown.size());
    }

    void presentationCounter()
    {
        MindMap map { MindMap::Blank {} };
        for (int i = 0; i < 12; ++i)
            map.nodes.append(Node::make(QString::number(i), Point(i * 10, 0)));
        EditorHarness h(map);
        BreadcrumbBar bar(*h);
        QCOMPARE(bar.counterText(), QString());
        h->setPresentationMode(true);
        h->setPresentationNodeIndex(4);
        // The counter is one-based: index 4 shows 5/12 and index 0 shows 1/12. Outside
        // presentation mode it is empty.
        QCOMPARE(bar.counterText(), QStringLiteral("5/12"));
        h->setPresentationNodeIndex(0);
        QCOMPARE(bar.counterText(), QStringLiteral("1/12"));
        h->setPresentationMode(false);
        QCOMPARE(bar.counterText(), QString());
    }
};

QTEST_MAIN(BreadcrumbsTest)
#include "tst_Breadcrumbs.moc"
