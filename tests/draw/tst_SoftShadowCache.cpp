/*
 * Draws the same soft shadow of a rounded box twice on identical canvases: once with
 * SoftShadow::paint on the path, once through SoftShadowCache::paintRoundedBox. It then measures
 * the largest channel difference between the two images. Each data row sets the painter's scale,
 * the box and the colour. Each row runs once with the inside shown and once hidden; in the hidden
 * pass both images have the box filled white afterwards, so only the shadow outside it is
 * compared. renderedCount tells how many pictures the cache made, which is how reuse is checked.
 */
#include "draw/SoftShadow.h"
#include "draw/SoftShadowCache.h"

#include <QPainter>
#include <QTest>

namespace {

// Both images in a comparison start from this same opaque fill, so any difference comes from the
// shadow drawing alone.
QImage canvas()
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFA, 0xF8, 0xF2));
    return image;
}

// Returns the largest difference in any one channel over all pixels; for example, pixels (10, 20,
// 30, 255) and (12, 18, 30, 255) give 2. It walks a's size only, so both images must have the same
// size and format, as canvas() gives them.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // A scan line of Format_ARGB32_Premultiplied holds one QRgb per pixel, so the row can be
        // read as an array; the channels compared are premultiplied.
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, qAbs(qRed(ra[x]) - qRed(rb[x])), qAbs(qGreen(ra[x]) - qGreen(rb[x])),
                qAbs(qBlue(ra[x]) - qBlue(rb[x])), qAbs(qAlpha(ra[x]) - qAlpha(rb[x])) });
        }
    }
    return largest;
}

} // namespace

// The shadow copied from cached pictures looks like the shadow painted as paths, at any scale and
// sub-pixel position, with its inside left out only when asked.
class TestSoftShadowCache : public QObject
{
    Q_OBJECT

private slots:
    void matchesPaintedShadow_data()
    {
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QColor>("color");
        QTest::newRow("export scale") << 2.0 << 2.0 << QRectF(20.25, 30.6, 90.3, 34.15) << QColor(0, 0, 0, 38);
        QTest::newRow("screen") << 1.0 << 1.0 << QRectF(40.5, 60.125, 160.7, 48.9) << QColor(0, 0, 0, 38);
        QTest::newRow("odd zoom") << 1.37 << 1.37 << QRectF(11.1, 17.9, 120.33, 60.01) << QColor(0, 0, 0, 38);
        QTest::newRow("uneven scale") << 2.5 << 1.5 << QRectF(10.7, 20.2, 60, 70.3) << QColor(0, 0, 0, 38);
        QTest::newRow("tall, coloured") << 1.0 << 1.0 << QRectF(30.3, 10.6, 80, 260) << QColor(0, 122, 255, 77);
    }
    void matchesPaintedShadow()
    {
        QFETCH(double, scaleX);
        QFETCH(double, scaleY);
        QFETCH(QRectF, box);
        QFETCH(QColor, color);
        // A fresh cache for each pass makes renderedCount count only that pass's pictures.
        for (bool interiorHidden : { false, true }) {
            QImage painted = canvas();
            QImage copied = canvas();
            SoftShadowCache cache;
            {
                QPainter painter(&painted);
                painter.scale(scaleX, scaleY);
                QPainterPath shape;
                shape.addRoundedRect(box, 6, 6);
                // The radius 3 and offset (0, 1) must match the arguments given to paintRoundedBox
                // below, or the two images hold different shadows.
                SoftShadow::paint(painter, shape, color, 3, { 0, 1 });
                // White over the shape covers what the shadow left inside it, so the path-painted
                // image matches the cache asked to leave its inside out.
                if (interiorHidden)
                    painter.fillPath(shape, Qt::white);
            }
            {
                QPainter painter(&copied);
                painter.scale(scaleX, scaleY);
                cache.paintRoundedBox(painter, box, 6, color, 3, { 0, 1 }, interiorHidden);
                if (interiorHidden) {
                    QPainterPath shape;
                    shape.addRoundedRect(box, 6, 6);
                    painter.fillPath(shape, Qt::white);
                }
            }
            // One box in one colour needs exactly one picture, at every scale in the rows.
            QCOMPARE(cache.renderedCount(), 1);
            const int difference = largestDifference(painted, copied);
            QVERIFY2(difference <= 10, qPrintable(QStringLiteral("differs by %1").arg(difference)));
        }
    }

    // The same box again, or moved by whole pixels, reuses the pictures.
    void reusesPictures()
    {
        QImage image = canvas();
        QPainter painter(&image);
        SoftShadowCache cache;
        // The second box is the first moved by (140, 70), whole pixels with the same .5 fraction,
        // and it must not render again.
        cache.paintRoundedBox(painter, QRectF(10.5, 10.5, 100, 40), 6, QColor(0, 0, 0, 38), 3, { 0, 1 }, true);
        cache.paintRoundedBox(painter, QRectF(150.5, 80.5, 100, 40), 6, QColor(0, 0, 0, 38), 3, { 0, 1 }, true);
        QCOMPARE(cache.renderedCount(), 1);
        // Only the colour differs from the first call, and a second picture is rendered, so colour
        // is part of what a cached picture is matched on.
        cache.paintRoundedBox(painter, QRectF(10.5, 10.5, 100, 40), 6, QColor(255, 0, 0, 38), 3, { 0, 1 }, true);
        QCOMPARE(cache.renderedCount(), 2);
    }
};

QTEST_MAIN(TestSoftShadowCache)
#include "tst_SoftShadowCache.moc"
