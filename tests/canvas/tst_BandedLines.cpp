#include "canvas/BandedLines.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

// Lines drawn in bands on several cores give the picture of drawing them straight on.
class BandedLinesTest : public QObject
{
    Q_OBJECT

    static QList<BandedLines::Batch> longLines(int count)
    {
        QRandomGenerator random(28);
        QList<BandedLines::Batch> batches { { QColor(0x33, 0x66, 0x99), {} }, { QColor(200, 40, 40, 204), {} } };
        for (int i = 0; i < count; ++i) {
            const QPointF a(random.bounded(3500.0) - 500, random.bounded(2500.0) - 500);
            const QPointF b(random.bounded(3500.0) - 500, random.bounded(2500.0) - 500);
            batches[i % 2].lines.append(QLineF(a, b));
        }
        return batches;
    }

    static QImage drawn(double dpr, const std::function<void(QPainter &)> &draw)
    {
        QImage image(QSize(600, 400) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(QTransform::fromTranslate(-40.5, 17.25).scale(0.3, 0.3));
        draw(p);
        return image;
    }

private slots:
    void bandsEqualOnePass_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::addColumn<int>("bands");
        QTest::addColumn<QRect>("area");
        QTest::newRow("seven bands") << 1.0 << 7 << QRect(0, 0, 600, 400);
        QTest::newRow("high density screen") << 2.0 << 5 << QRect(0, 0, 600, 400);
        QTest::newRow("area past the picture") << 1.0 << 4 << QRect(-100, -50, 900, 600);
        QTest::newRow("a part of the picture") << 1.0 << 3 << QRect(100, 60, 300, 200);
    }
    void bandsEqualOnePass()
    {
        QFETCH(double, dpr);
        QFETCH(int, bands);
        QFETCH(QRect, area);
        const QList<BandedLines::Batch> batches = longLines(3000);
        const QImage direct = drawn(dpr, [&](QPainter &p) { BandedLines::drawInBands(p, batches, area, 1); });
        const QImage banded = drawn(dpr, [&](QPainter &p) { BandedLines::drawInBands(p, batches, area, bands); });
        QCOMPARE(banded.size(), direct.size());

        // Qt's line stepper starts where a line enters the picture it draws on, so a line cut at a
        // band's edge may land a fraction of a pixel aside from where it lands in one pass: the
        // pictures are compared by the ink of every 4 x 4 block of the area, and in all.
        const QRect inside = area.intersected(QRect(0, 0, 600, 400));
        int worst = 0;
        qint64 inkDirect = 0, inkBanded = 0;
        for (int by = inside.top(); by + 4 <= inside.bottom() + 1; by += 4)
            for (int bx = inside.left(); bx + 4 <= inside.right() + 1; bx += 4) {
                int a = 0, b = 0;
                for (int y = int(by * dpr); y < int((by + 4) * dpr); ++y)
                    for (int x = int(bx * dpr); x < int((bx + 4) * dpr); ++x) {
                        a += 255 - qGray(direct.pixel(x, y));
                        b += 255 - qGray(banded.pixel(x, y));
                    }
                const int cells = int(16 * dpr * dpr);
                worst = std::max(worst, std::abs(a - b) / cells);
                inkDirect += a;
                inkBanded += b;
            }
        QVERIFY2(worst <= 40, qPrintable(QStringLiteral("a block differs by %1 of 255").arg(worst)));
        QVERIFY2(std::abs(inkDirect - inkBanded) * 50 <= inkDirect,
            qPrintable(QStringLiteral("ink %1 against %2").arg(inkBanded).arg(inkDirect)));
        QVERIFY(direct != drawn(dpr, [](QPainter &) {})); // the lines did draw
    }
};

QTEST_MAIN(BandedLinesTest)
#include "tst_BandedLines.moc"
