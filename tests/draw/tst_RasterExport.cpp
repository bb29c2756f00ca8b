/*
 * Tests whole-map export: the area RasterExport::exportBounds picks around a map's topics with a
 * margin, the bitmap renderExportBitmap draws of that area at twice its size, the PNG made from it
 * and PdfExport's single page. The helpers build maps of numbered topics, read a PDF's page size
 * and compare colours within a tolerance. The bounds and the render can share one NodeLayoutCache,
 * so each topic is laid out once. Refused areas are checked by the words of their error, and two
 * golden images hold connectors and a styled map to stored pictures.
 */
#include "GoldenImage.h"

#include "draw/NodeLayoutCache.h"
#include "draw/NodeView.h"
#include "draw/SymbolPainter.h"
#include "draw/TaperedConnectorView.h"
#include "interchange/ExportCanvasView.h"
#include "interchange/PdfExport.h"
#include "interchange/RasterExport.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <limits>

// Lets Rect be a QTest data column, as bounds_data and unrenderableAreas_data need.
Q_DECLARE_METATYPE(Rect)

namespace {

// The page size a PDF's media box names, or an empty size when it names none.
QSizeF mediaBox(const QByteArray &pdf)
{
    // Only a box starting at 0 0 and written in plain decimals matches; any other form gives an
    // empty size, which then fails the comparisons.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    // Latin-1 maps each byte to one character, so the binary image stream in the PDF cannot break
    // the match.
    const auto match = box.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// Topics are titled T1, T2, … in the order of their positions; the map has no edges.
MindMap mapWith(std::initializer_list<Point> positions)
{
    MindMap map { MindMap::Blank {} };
    int i = 0;
    for (Point p : positions)
        map.nodes.append(Node::make(QStringLiteral("T%1").arg(++i), p));
    return map;
}

// Red, green and blue only, each within the tolerance inclusive; alpha is ignored. The default of
// 6 leaves room for antialiasing.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// PNG and PDF pictures of a whole map: the area, the pixels, the PDF's page and image encoding.
class TestRasterExport : public QObject
{
    Q_OBJECT

private slots:
    // Set once before any test renders.
    void initTestCase() { SymbolPainter::setThemeIconsEnabled(false); }

    void bounds_data()
    {
        QTest::addColumn<MindMap>("map");
        QTest::addColumn<Rect>("bounds");
        // A blank map gets a fixed 1200 x 800 area at the origin, whatever the margin.
        QTest::newRow("no topics") << MindMap(MindMap::Blank {}) << Rect(0, 0, 1200, 800);
        // One topic at (400, 300) with margin 80: 400 - 80 = 320, 300 - 80 = 220, and 0 + 2 x 80 =
        // 160 on each side.
        QTest::newRow("one topic") << mapWith({ Point(400, 300) }) << Rect(320, 220, 160, 160);
        // From (0, 0) to (300, 100): the corner is (-80, -80), the size 300 + 160 = 460 by 100 +
        // 160 = 260.
        QTest::newRow("two topics") << mapWith({ Point(0, 0), Point(300, 100) }) << Rect(-80, -80, 460, 260);
    }
    void bounds()
    {
        QFETCH(MindMap, map);
        QFETCH(Rect, bounds);
        QCOMPARE(RasterExport::exportBounds(map, 80), bounds);
    }

    // A topic wider than the margin allows is not cut at the picture's edge.
    void boundsCoverWideTopics()
    {
        MindMap map = mapWith({ Point(400, 300) });
        // Sixty characters make the topic wider than the 160 the margin gives; only the width
        // grows, the top and height stay at 220 and 160.
        map.nodes.mutableAt(0).title = QString(60, QLatin1Char('W'));
        const Rect bounds = RasterExport::exportBounds(map, 80);
        const QRectF frame = NodeView::topicVisualBounds(map.nodes.at(0));
        QVERIFY(bounds.toQRectF().contains(frame));
        QCOMPARE(bounds.origin.y, 220.0);
        QCOMPARE(bounds.size.height, 160.0);
        QVERIFY(bounds.size.width > 160);
    }

    // The render reuses the layouts made while finding the bounds, and draws the same picture.
    void boundsAndRenderShareLayouts()
    {
        MindMap map = mapWith({ Point(100, 100), Point(300, 160) });
        map.nodes.mutableAt(0).title = QStringLiteral("Two\nlines");
        // computedCount counts the layouts made: 2 for two topics after finding the bounds, and
        // still 2 after the render, so the render made none.
        NodeLayoutCache layouts;
        const Rect bounds = RasterExport::exportBounds(map, 80, &layouts);
        // Passing a cache does not change the area found.
        QCOMPARE(bounds, RasterExport::exportBounds(map, 80));
        QCOMPARE(layouts.computedCount(), 2);
        const auto shared = RasterExport::renderExportBitmap(map, bounds, nullptr, &layouts);
        QCOMPARE(layouts.computedCount(), 2);
        const auto own = RasterExport::renderExportBitmap(map, bounds);
        QVERIFY(shared && own);
        QCOMPARE(*shared, *own);
    }

    void emptyMapIsBackground()
    {
        MindMap map { MindMap::Blank {} };
        const auto image = RasterExport::renderExportBitmap(map, RasterExport::exportBounds(map, 80));
        QVERIFY(image);
        // The 1200 x 800 area of a blank map, doubled.
        QCOMPARE(image->size(), QSize(2400, 1600));
        QCOMPARE(image->pixelColor(0, 0), QColor(0xFA, 0xF8, 0xF2));
        QCOMPARE(image->pixelColor(2399, 1599), QColor(0xFA, 0xF8, 0xF2));
    }

    void topicIsDrawnCentred()
    {
        MindMap map = mapWith({ Point(400, 300) });
        const Node &node = map.nodes.at(0);
        const Rect bounds = RasterExport::exportBounds(map, 80);
        const auto png = RasterExport::exportPNG(map, bounds);
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG"));
        const QImage image = QImage::fromData(*png);
        // The 160-unit area doubled; 5669 dots per metre is 144 dots per inch, twice 72.
        QCOMPARE(image.size(), QSize(320, 320));
        QCOMPARE(image.dotsPerMeterX(), 5669);
        QCOMPARE(image.pixelColor(2, 2), QColor(0xFA, 0xF8, 0xF2));
        // Box in picture pixels: the frame shifted by the bounds and doubled.
        const QRectF frame = NodeView::topicFrame(node).translated(-320, -220);
        const QRectF box(frame.topLeft() * 2, frame.size() * 2);
        // The topic at (400, 300) sits at (80, 80) in the area, so (160, 160) in the picture.
        QVERIFY(qAbs(box.center().x() - 160) < 0.01 && qAbs(box.center().y() - 160) < 0.01);
        // Default style: fill "#4A148C", 1.5-point border "#2A0054" inside the edge.
        QVERIFY(near(image.pixelColor(int(box.left()) + 8, int(box.top()) + 8), QColor(0x4A, 0x14, 0x8C)));
        // One pixel inside the rounded-up left edge, on the middle row, lands in the border;
        // antialiasing needs the wider tolerance of 12.
        QVERIFY(near(image.pixelColor(int(std::ceil(box.left())) + 1, 160), QColor(0x2A, 0x00, 0x54), 12));
    }

    // Shifted by the area's corner, from the first topic of each id, with the plain curve: no bend
    // offset and no sizing by depth.
    void exportedConnector()
    {
        MindMap map = mapWith({ Point(0, 0), Point(300, 100) });
        // Sizing by depth is turned on here so the expected connector shows it is not applied.
        map.hierarchical.edgeSizing = true;
        // A second topic with the same id as the second one, far away at (999, 999): the connector
        // must still end at the first one.
        Node duplicate = map.nodes.at(1);
        duplicate.position = Point(999, 999);
        map.nodes.append(duplicate);
        Edge edge = Edge::make(map.nodes.at(0).id, map.nodes.at(1).id);
        edge.controlPointOffset = Point(0, 40);
        edge.style.taper = { 9, 3, EdgeStyle::TaperEasing::cubicIn };
        map.edges.append(edge);
        const Rect bounds(-80, -80, 460, 260);
        const ExportCanvasView view(map, bounds);
        const auto c = view.connector(edge, 80, 80);
        QVERIFY(c);
        // Ends (0, 0) and (300, 100) plus 80 give (80, 80) and (380, 180); the control points sit
        // a third of dx = 300 in from each end, at 180 and 280, at the ends' heights, so the (0,
        // 40) offset is left out.
        QCOMPARE(*c,
            (TaperedConnector {
                Point(80, 80), Point(380, 180), Point(180, 80), Point(280, 180), edge.style, std::nullopt }));
        // An edge with either end's id unknown gives no connector.
        QVERIFY(!view.connector(Edge::make(map.nodes.at(0).id, QUuid::createUuid()), 80, 80));
        QVERIFY(!view.connector(Edge::make(QUuid::createUuid(), map.nodes.at(0).id), 80, 80));
    }

    void edgeToMissingTopicDrawsNothing()
    {
        MindMap map = mapWith({ Point(100, 100) });
        // A white background, so any stroke would show as a pixel that is not white.
        map.canvas.background = QStringLiteral("#FFFFFF");
        map.edges.append(Edge::make(map.nodes.at(0).id, QUuid::createUuid()));
        const auto image = RasterExport::renderExportBitmap(map, Rect(0, 0, 400, 200));
        QVERIFY(image);
        // The topic is there; right of it, where an edge would run, only background.
        QVERIFY(near(image->pixelColor(200, 200), QColor(0x4A, 0x14, 0x8C), 40));
        // Samples x = 300 to 775 on the topic's row, every 25 pixels.
        for (int x = 300; x < 800; x += 25)
            QCOMPARE(image->pixelColor(x, 200), QColor(Qt::white));
    }

    // The whole picture at once is limited by memory; the PDF by neither memory nor the page
    // sizes readers open (a larger page is scaled to fit them), only by its integers.
    void unrenderableAreas_data()
    {
        QTest::addColumn<Rect>("bounds");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("pdfError"); // empty: the PDF is made
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QString tooLarge = QStringLiteral("too large to export");
        // 0.2 doubled is 0.4 pixels, which rounds to no pixels at all.
        QTest::newRow("rounds to zero") << Rect(0, 0, 0.2, 100) << QStringLiteral("empty") << QStringLiteral("empty");
        QTest::newRow("negative") << Rect(0, 0, -10, 100) << QStringLiteral("empty") << QStringLiteral("empty");
        QTest::newRow("not a number") << Rect(0, 0, nan, 100) << QStringLiteral("finite") << QStringLiteral("finite");
        // 16384 doubled is 32768, one past the largest side of 32767; the PDF is still made.
        QTest::newRow("side over 32767 px")
            << Rect(0, 0, 16384, 10) << QStringLiteral("32768 × 20 pixels, ") + tooLarge << QString();
        // Both sides are under 32768, but 32000 x 18000 is 576 million pixels, so it is the total
        // that is refused.
        QTest::newRow("over 1 GiB") << Rect(0, 0, 16000, 9000) << QStringLiteral("32000 × 18000 pixels, ") + tooLarge
                                    << QString();
        // Far past the integer range: the size is still named, without converting it to an integer.
        QTest::newRow("huge") << Rect(0, 0, 1e300, 1e300) << QStringLiteral("2e+300 × 2e+300 pixels, ") + tooLarge
                              << QStringLiteral("2e+300 × 2e+300 pixels, larger than PDF allows");
    }
    void unrenderableAreas()
    {
        QFETCH(Rect, bounds);
        QFETCH(QString, error);
        QFETCH(QString, pdfError);
        const MindMap map = mapWith({ Point(0, 0) });
        QString reason;
        QVERIFY(!RasterExport::renderExportBitmap(map, bounds, &reason));
        QVERIFY2(reason.contains(error), qPrintable(reason));
        reason.clear();
        const std::optional<QByteArray> pdf = PdfExport::exportPDF(map, bounds, &reason);
        if (!pdfError.isEmpty()) {
            QVERIFY(!pdf);
            QVERIFY2(reason.contains(pdfError), qPrintable(reason));
            return;
        }
        QVERIFY2(pdf, qPrintable(reason));
        // Only rows whose larger side exceeds 14400 reach here, and their page is scaled so that
        // side is 14400 points; for 16384 x 10 the scale is about 0.879, giving 14400 x 8.79.
        const double scale = 14400 / std::max(bounds.size.width, bounds.size.height);
        const QSizeF page = mediaBox(*pdf);
        QVERIFY2(qAbs(page.width() - bounds.size.width * scale) < 0.0001
                && qAbs(page.height() - bounds.size.height * scale) < 0.0001,
            qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    }

    void largestSideStillRenders()
    {
        // 16383.5 doubled is 32767, the largest side a picture may have; a height of 1 becomes 2
        // pixels.
        const auto image = RasterExport::renderExportBitmap(MindMap(MindMap::Blank {}), Rect(0, 0, 16383.5, 1));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(32767, 2));
    }

    // Half a point across still makes a one-pixel picture, but no page a PDF reader can show.
    void pdfRefusesAPageUnderHalfAPoint()
    {
        const MindMap map = mapWith({ Point(0, 0) });
        // 0.3 doubled is 0.6, which rounds up to one pixel, while the page would be 0.3 points
        // across.
        const Rect sliver(0, 0, 0.3, 100);
        const auto image = RasterExport::renderExportBitmap(map, sliver);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(1, 200));
        QString reason;
        QVERIFY(!PdfExport::exportPDF(map, sliver, &reason));
        QVERIFY2(reason.contains(QStringLiteral("too small")), qPrintable(reason));
    }

    void pdfIsOneLosslessPage()
    {
        const MindMap map = mapWith({ Point(400, 300) });
        const auto pdf = PdfExport::exportPDF(map, RasterExport::exportBounds(map, 80));
        QVERIFY(pdf);
        QVERIFY(pdf->startsWith("%PDF-"));
        // The page keeps the area's 160 x 160 points, while the image inside is 320 pixels wide.
        QCOMPARE(mediaBox(*pdf), QSizeF(160, 160));
        // The match must be followed by a newline, carriage return or space, so "/Type /Pages" is
        // not counted.
        QCOMPARE(pdf->count("/Type /Page\n") + pdf->count("/Type /Page\r") + pdf->count("/Type /Page "), 1);
        QVERIFY(pdf->contains("/Subtype /Image"));
        QVERIFY(pdf->contains("/Width 320"));
        // Flate compression keeps every pixel; DCT would be JPEG.
        QVERIFY(pdf->contains("/FlateDecode"));
        QVERIFY(!pdf->contains("/DCTDecode"));
    }

    void goldenConnectors()
    {
        // 640 x 360 pixels drawn at scale 2 give a 320 x 180 area in connector coordinates.
        QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFA, 0xF8, 0xF2));
        QPainter painter(&image);
        painter.scale(2, 2);
        EdgeStyle solid = EdgeStyle::standard();
        EdgeStyle dashed = solid;
        dashed.dashed = true;
        dashed.color = QStringLiteral("#E74C3C");
        dashed.taper = { 4, 12, EdgeStyle::TaperEasing::linear };
        EdgeStyle plain = solid;
        plain.arrowHead = EdgeStyle::ArrowHead::none;
        plain.color = QStringLiteral("#27AE60");
        plain.taper = { 10, 2, EdgeStyle::TaperEasing::cubicIn };
        // Control points a third of the way across, each at its own end's height, as the export
        // draws them.
        const auto edge = [](Point a, Point b, const EdgeStyle &style) {
            const double dx = b.x - a.x;
            return TaperedConnector { a, b, Point(a.x + dx / 3, a.y), Point(b.x - dx / 3, b.y), style, {} };
        };
        TaperedConnectorView::paint(painter, edge(Point(20, 30), Point(150, 150), solid));
        TaperedConnectorView::paint(painter, edge(Point(170, 150), Point(300, 30), dashed));
        TaperedConnectorView::paint(painter, edge(Point(20, 90), Point(140, 90), plain));
        // A vertical edge: dx is 0, so both control points coincide with the ends.
        TaperedConnectorView::paint(painter, edge(Point(240, 100), Point(240, 170), solid));
        painter.end();
        const QString difference = GoldenImage::compare(image, QStringLiteral("connectors.png"), 0.002);
        // An empty difference means the picture matches the golden image; otherwise it explains
        // what differs.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void goldenMap()
    {
        MindMap map = mapWith({ Point(150, 120), Point(420, 60), Point(420, 190) });
        // Styles, badges, a link, notes, an icon and an emoji are set so the golden image covers
        // what a topic can show.
        Node &root = map.nodes.mutableAt(0);
        root.title = QStringLiteral("Project\nplan");
        root.style.bold = true;
        root.badge = Badge::done;
        root.aiGenerated = true;
        Node &first = map.nodes.mutableAt(1);
        first.style = NodeStyle { QStringLiteral("#FFF3E0"), QStringLiteral("#E65100"), QStringLiteral("#3E2723"),
            NodeStyle::Shape::roundedRect, 20, false, true, QStringLiteral("#FFCC80") };
        first.url = QStringLiteral("https://example.org");
        first.notes = QStringLiteral("notes");
        first.icon = IconRef { IconRef::IconType::sfSymbol, QStringLiteral("star.fill") };
        Node &second = map.nodes.mutableAt(2);
        second.badge = Badge::priority1;
        second.emoji = QStringLiteral("🚀");
        map.edges.append(Edge::make(map.nodes.at(0).id, map.nodes.at(1).id));
        Edge dashed = Edge::make(map.nodes.at(0).id, map.nodes.at(2).id);
        dashed.style.dashed = true;
        map.edges.append(dashed);
        // The map is rendered through the same bounds and render path the export uses, then held
        // to its golden image.
        const auto image = RasterExport::renderExportBitmap(map, RasterExport::exportBounds(map, 80));
        QVERIFY(image);
        const QString difference = GoldenImage::compare(*image, QStringLiteral("map.png"), 0.02);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(TestRasterExport)
#include "tst_RasterExport.moc"
