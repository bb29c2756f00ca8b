/*
 * Compares symbols copied through a SymbolGlyphCache with the same symbols drawn by its static
 * paintVector, on identical canvases and under the same scale. Each row paints the cached version
 * twice, on a canvas made fresh each round, and the cache must end with one entry. A rotated
 * painter is declined: paint returns false, leaves the image untouched and stores nothing.
 */
#include "draw/SymbolGlyphCache.h"

#include <QPainter>
#include <QTest>

namespace {

QImage canvas()
{
    // Both compared images start from this opaque fill.
    QImage image(120, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFA, 0xF8, 0xF2));
    return image;
}

// Gives the largest difference in any channel over all pixels, read through pixel(). It walks a's
// size only, so both images must be the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

} // namespace

// Symbols copied from cached pictures look like the symbols drawn as vectors, at any scale and
// sub-pixel position, in opaque and translucent colours.
class TestSymbolGlyphCache : public QObject
{
    Q_OBJECT

private slots:
    void matchesVectorDrawing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("square");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("bold");
        QTest::newRow("note mark at export scale")
            << QStringLiteral("note.text") << 2.0 << QRectF(10.3, 12.6, 8, 8) << QColor(0, 0, 0, 128) << false;
        QTest::newRow("bold badge on screen") << QStringLiteral("checkmark.circle.fill") << 1.0
                                              << QRectF(20.125, 30.5, 10, 10) << QColor(Qt::white) << true;
        QTest::newRow("icon at odd zoom")
            << QStringLiteral("star.fill") << 1.37 << QRectF(5.1, 7.9, 15, 15) << QColor(0x3E, 0x27, 0x23) << false;
        // A name that no symbol has still paints through the cache and must match what paintVector
        // draws for it.
        QTest::newRow("unknown name") << QStringLiteral("no.such.symbol") << 2.0 << QRectF(3.7, 4.2, 12, 12)
                                      << QColor(128, 0, 200, 180) << false;
    }
    void matchesVectorDrawing()
    {
        QFETCH(QString, name);
        QFETCH(double, scale);
        QFETCH(QRectF, square);
        QFETCH(QColor, color);
        QFETCH(bool, bold);
        QImage drawn = canvas();
        QImage copied = canvas();
        SymbolGlyphCache cache;
        {
            QPainter painter(&drawn);
            painter.scale(scale, scale);
            SymbolGlyphCache::paintVector(painter, name, square, color, bold);
        }
        // The canvas is reset each round, so the image compared comes from the second round alone.
        for (int round = 0; round < 2; ++round) {
            copied = canvas();
            QPainter painter(&copied);
            painter.scale(scale, scale);
            // paint returns true when it drew; declinesRotation below shows false when it does
            // not.
            QVERIFY(cache.paint(painter, name, square, color, bold));
        }
        // The second round reused the first round's entry instead of adding one.
        QCOMPARE(cache.size(), 1);
        // Snapping to quarter pixels moves edges by at most an eighth of a pixel.
        QVERIFY2(largestDifference(drawn, copied) <= 48, qPrintable(QString::number(largestDifference(drawn, copied))));
    }

    void declinesRotation()
    {
        QImage image = canvas();
        const QImage untouched = image;
        QPainter painter(&image);
        // Under a rotated painter, the cache declines to draw.
        painter.rotate(30);
        SymbolGlyphCache cache;
        QVERIFY(!cache.paint(painter, QStringLiteral("link"), QRectF(40, 10, 8, 8), Qt::black, false));
        // The painter is ended before the comparison so that any drawing it did would be finished.
        painter.end();
        // Equality with the copy taken before painting shows that nothing was drawn.
        QCOMPARE(image, untouched);
        QCOMPARE(cache.size(), 0);
    }
};

QTEST_MAIN(TestSymbolGlyphCache)
#include "tst_SymbolGlyphCache.moc"
