#include "CanvasHarness.h"

#include "../draw/GoldenImage.h"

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

// Pictures of the canvas: a small map at two zooms against stored pictures, and the low-detail
// drawing of a large map covering the same topic boxes as the full drawing.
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
        QTest::newRow("low detail") << 0.35 << "canvasview-map-zoom-035.png";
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

    void lowDetailCoversTheSameBoxes()
    {
        // 20 x 20 topics on a grid, no edges: every box centre shows a topic at both levels of
        // detail, every point between boxes shows the background.
        MindMap map { MindMap::Blank {} };
        for (int i = 0; i < 400; ++i)
            map.nodes.append(Node::make(QStringLiteral("T%1").arg(i), Point((i % 20) * 200, (i / 20) * 120)));
        CanvasHarness h(map, QSize(800, 600));
        const QColor background = Color::fromHex(map.canvas.background);
        const QColor fill = Color::fromHex(map.nodes.first().style.fill);
        for (double zoom : { 0.2, 0.39, 0.41 }) {
            h.setView(zoom, QSizeF(20, 20));
            const QImage image = h.grab();
            int checked = 0;
            for (qsizetype row = 0; row < map.nodes.size(); ++row) {
                const QRectF frame = h.view->sceneIndex().topicFrame(row);
                const QPoint inside = h.viewPoint(frame.center() + QPointF(0, frame.height() * 0.3));
                const QPoint between = h.viewPoint(QPointF(frame.center().x() + 100, frame.center().y() + 60));
                if (!image.rect().contains(inside) || !image.rect().contains(between))
                    continue;
                ++checked;
                const QColor got = image.pixelColor(inside);
                QVERIFY2(std::abs(got.red() - fill.red()) < 40 && std::abs(got.blue() - fill.blue()) < 40,
                    qPrintable(QStringLiteral("zoom %1 topic %2: %3").arg(zoom).arg(row).arg(got.name())));
                QCOMPARE(image.pixelColor(between), background);
            }
            QVERIFY(checked > 20);
        }
    }
};

QTEST_MAIN(tst_CanvasLook)
#include "tst_CanvasLook.moc"
