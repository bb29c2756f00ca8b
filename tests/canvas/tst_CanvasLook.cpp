#include "CanvasHarness.h"

#include "../draw/GoldenImage.h"

#include "canvas/CanvasDetail.h"
#include "draw/NodeMetrics.h"
#include "draw/SymbolPainter.h"
#include "model/Color.h"

#include <QtTest>

namespace {

// A small map with most of what the canvas draws: a selected topic with its handle, a selected
// edge with its handles, a relationship, a badge and a collapse button.
NamedMap lookMap()
{
    NamedMap m;
    m.topic("Central idea", 150, 250).topic("Plans", 420, 130).topic("Risks", 420, 370).topic("Budget", 650, 80);
    m.edge("Central idea", "Plans").edge("Central idea", "Risks").edge("Plans", "Budget");
    m.map.nodes.mutableAt(2).badge = Badge::priority1;
    return m;
}

} // namespace

// Pictures of the canvas: a small map at two zooms against stored pictures, and the detail drawn
// as the number of topics on screen and their size change.
class tst_CanvasLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SymbolPainter::setThemeIconsEnabled(false); }

    void smallMap_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("golden");
        QTest::newRow("full detail") << 1.0 << "canvasview-map-zoom-1.png";
        QTest::newRow("small titles") << 0.35 << "canvasview-map-zoom-035.png";
    }
    void smallMap()
    {
        QFETCH(double, zoom);
        QFETCH(QString, golden);
        NamedMap m = lookMap();
        CanvasHarness h(m.map, QSize(800, 500));
        h.vm().addRelationship(m["Risks"], m["Budget"]);
        h.vm().setSelectedNodeIDs(OrderedIdSet { m["Plans"] });
        h.vm().setSelectedEdgeIDs(OrderedIdSet { h.vm().mindMap().edges.at(1).id });
        h.setView(zoom, QSizeF(400 - 400 * zoom, 250 - 250 * zoom));
        const QString fault = GoldenImage::compare(h.grab(), golden, 0.02);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // What the canvas draws follows what is on screen: a small map at any zoom shows every topic
    // in full, with its titles as text while they are large enough to read (as bars of their
    // width below that); a view of more topics than a frame can draw in full shows plain boxes.
    void detailFollowsWhatIsOnScreen_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<double>("zoom"); // 0: fitted
        QTest::addColumn<bool>("fullTopics");
        QTest::addColumn<bool>("titlesAsText");
        // Titles are 15 points: 4.5 pixels high at zoom 0.3, 3 at 0.2.
        QTest::newRow("60 topics fitted at 0.3") << 10 << 6 << QSize(760, 500) << 0.0 << true << true;
        QTest::newRow("60 topics fitted at 0.2") << 10 << 6 << QSize(560, 400) << 0.0 << true << false;
        const int manyRows = int(CanvasDetail::maxFullTopics / 100) + 10;
        QTest::newRow("more topics than a frame draws in full")
            << 100 << manyRows << QSize(2100, manyRows * 12 + 100) << 0.1 << false << false;
    }
    void detailFollowsWhatIsOnScreen()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QSize, viewSize);
        QFETCH(double, zoom);
        QFETCH(bool, fullTopics);
        QFETCH(bool, titlesAsText);
        // Two maps alike but for the order of two digits in each title: the same widths, other
        // letters. Their pictures differ only where titles are drawn as text.
        const auto grid = [&](bool swapped) {
            MindMap map { MindMap::Blank {} };
            for (int i = 0; i < columns * rows; ++i) {
                const int a = i % 10, b = (i / 10 + 3) % 10;
                map.nodes.append(Node::make(QStringLiteral("Idea %1%2").arg(swapped ? b : a).arg(swapped ? a : b),
                    Point((i % columns) * 200, (i / columns) * 120)));
            }
            return map;
        };
        QImage pictures[2];
        for (int swapped = 0; swapped < 2; ++swapped) {
            const MindMap map = grid(swapped);
            CanvasHarness h(map, viewSize);
            if (zoom > 0)
                h.setView(zoom, QSizeF(50, 50));
            else
                h.vm().zoomToFit(Size(viewSize.width(), viewSize.height()), CanvasView::fitPadding);
            const CanvasDetail detail = CanvasDetail::forView(h.view->sceneIndex(), h.vm(),
                CanvasGeometry::toCanvas(QRectF(h.view->rect()), h.view->transform()), h.vm().canvasZoom());
            QCOMPARE(detail.fullTopics, fullTopics);
            QCOMPARE(detail.legible(NodeMetrics::make(std::nullopt, std::nullopt, false).titleSize), titlesAsText);
            pictures[swapped] = h.grab();
            if (swapped)
                continue;
            // Every topic on screen shows its box's colour, and the background lies between them.
            const QColor background = Color::fromHex(map.canvas.background);
            const QColor fill = Color::fromHex(map.nodes.first().style.fill);
            int checked = 0;
            for (qsizetype row = 0; row < map.nodes.size(); ++row) {
                const QRectF frame = h.view->sceneIndex().topicFrame(row);
                const QPoint inside = h.viewPoint(frame.center() + QPointF(0, frame.height() * 0.3));
                const QPoint between = h.viewPoint(QPointF(frame.center().x() + 100, frame.center().y() + 60));
                if (!pictures[0].rect().contains(inside) || !pictures[0].rect().contains(between))
                    continue;
                ++checked;
                const QColor got = pictures[0].pixelColor(inside);
                QVERIFY2(std::abs(got.red() - fill.red()) < 40 && std::abs(got.blue() - fill.blue()) < 40,
                    qPrintable(QStringLiteral("topic %1: %2").arg(row).arg(got.name())));
                QCOMPARE(pictures[0].pixelColor(between), background);
            }
            QVERIFY(checked > 20);
        }
        QCOMPARE(pictures[0] != pictures[1], titlesAsText);
    }
};

QTEST_MAIN(tst_CanvasLook)
#include "tst_CanvasLook.moc"
