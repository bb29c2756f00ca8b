#include "draw/ConnectorOutline.h"
#include "draw/ContourDashes.h"
#include "draw/TaperedConnector.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTest>

Q_DECLARE_METATYPE(TaperedConnector)

namespace {

TaperedConnector connector(Point from, Point to, EdgeStyle::TaperConfig taper)
{
    EdgeStyle style = EdgeStyle::standard();
    style.dashed = true;
    style.taper = taper;
    const double dx = to.x - from.x;
    return { from, to, Point(from.x + dx / 3, from.y), Point(to.x - dx / 3, to.y), style, std::nullopt, 1 };
}

// The contour as the painter's stroker dashes it: the body's closed outline, 1 wide, [5, 5].
QPainterPath strokerDashes(const TaperedConnector &c)
{
    QPainterPath body;
    body.addPolygon(c.bodyOutline());
    body.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    stroker.setDashPattern(QList<qreal> { 5, 5 });
    return stroker.createStroke(body);
}

// Whether a point of the dash's lines lies in rect (checked at many points along each line).
bool dashMeets(const QPolygonF &dash, const QRectF &rect)
{
    for (qsizetype i = 1; i < dash.size(); ++i) {
        for (int step = 0; step <= 64; ++step) {
            if (rect.contains(QLineF(dash.at(i - 1), dash.at(i)).pointAt(step / 64.0)))
                return true;
        }
    }
    return false;
}

} // namespace

// A dashed edge's contour is dashed by its own code: the same dashes as the painter's stroker
// makes of the whole outline, and for a band of a picture only the dashes that can paint there.
class TestContourDashes : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheStroker_data()
    {
        QTest::addColumn<TaperedConnector>("edge");
        QTest::newRow("long curve") << connector(
            Point(0, 0), Point(900, 420), { 6, 2, EdgeStyle::TaperEasing::quadraticIn });
        QTest::newRow("widening, leftwards")
            << connector(Point(500, 40), Point(-300, -260), { 2, 14, EdgeStyle::TaperEasing::cubicIn });
        QTest::newRow("straight") << connector(
            Point(0, 50), Point(200, 50), { 20, 20, EdgeStyle::TaperEasing::linear });
        QTest::newRow("shorter than a dash")
            << connector(Point(0, 0), Point(1.5, 0.5), { 0.5, 0.5, EdgeStyle::TaperEasing::linear });
        QTest::newRow("vertical, tight") << connector(
            Point(10, 0), Point(10, 300), { 6, 2, EdgeStyle::TaperEasing::linear });
    }
    void sameAsTheStroker()
    {
        QFETCH(TaperedConnector, edge);
        const QPainterPath expected = strokerDashes(edge);
        const QPainterPath actual = ConnectorOutline::of(edge).dashedContour;
        // The same dashes, to the last bits of a coordinate (a dash ending on a corner may keep
        // or drop the corner): the same pixels at twice the size, as the export draws them.
        QVERIFY(qAbs(actual.elementCount() - expected.elementCount()) <= 2);
        const QRectF area = expected.boundingRect().adjusted(-2, -2, 2, 2);
        QCOMPARE(actual.boundingRect().adjusted(-2, -2, 2, 2).toAlignedRect(), area.toAlignedRect());
        const auto picture = [&](const QPainterPath &path) {
            QImage image((area.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(2, 2);
            painter.translate(-area.topLeft());
            painter.fillPath(path, Qt::black);
            return image;
        };
        const QImage a = picture(actual), e = picture(expected);
        int worst = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                worst = std::max(worst, qAbs(qAlpha(a.pixel(x, y)) - qAlpha(e.pixel(x, y))));
        }
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    }

    // A band across a long edge: its dashes are those of the whole contour that come within the
    // reach of the band, unchanged, and few of them.
    void withinABand_data()
    {
        QTest::addColumn<QRectF>("band");
        QTest::newRow("a row in the middle") << QRectF(-1000, 200, 3000, 0.5);
        QTest::newRow("a tile at the parent") << QRectF(-20, -20, 40, 30);
        QTest::newRow("a tile beside the curve") << QRectF(880, 300, 40, 40);
        QTest::newRow("far off") << QRectF(-1000, 5000, 3000, 10);
    }
    void withinABand()
    {
        QFETCH(QRectF, band);
        const double reach = 11;
        const TaperedConnector edge
            = connector(Point(0, 0), Point(1800, 420), { 6, 2, EdgeStyle::TaperEasing::quadraticIn });
        const QPolygonF outline = edge.bodyOutline();
        const QList<QPolygonF> all = ContourDashes::of(outline, 5, 5);
        const QList<QPolygonF> some = ContourDashes::of(outline, 5, 5, band, reach);
        const QRectF area = band.adjusted(-reach, -reach, reach, reach);
        qsizetype next = 0; // each of the band's dashes is one of the whole's, in order
        for (const QPolygonF &dash : some) {
            next = all.indexOf(dash, next);
            QVERIFY(next >= 0);
            const QRectF box = dash.boundingRect();
            QVERIFY(box.left() <= area.right() && box.right() >= area.left() && box.top() <= area.bottom()
                && box.bottom() >= area.top());
        }
        bool anyMeets = false;
        for (const QPolygonF &dash : all) {
            if (dashMeets(dash, area)) {
                QVERIFY(some.contains(dash));
                anyMeets = true;
            }
        }
        QVERIFY2(some.size() * 10 < all.size(), qPrintable(QString::number(some.size())));

        // The contour painted for the band holds only those dashes.
        const QPainterPath banded = ConnectorOutline::of(edge, band).dashedContour;
        const QPainterPath whole = ConnectorOutline::of(edge).dashedContour;
        QVERIFY(banded.elementCount() * 10 < whole.elementCount());
        QCOMPARE(banded.isEmpty(), some.isEmpty());
        QCOMPARE(some.isEmpty(), !anyMeets);
    }
};

QTEST_MAIN(TestContourDashes)
#include "tst_ContourDashes.moc"
