#include "interchange/StripIndex.h"
#include "interchange/StripLayoutCache.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

// The index answers exactly what checking every item would: the items whose box meets a tile, in
// drawing order, for pictures of every shape and items of every size.
class StripIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatMeetsATile_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("largest"); // the largest box side, in pixels
        QTest::newRow("a deep chain's row of topics") << QSize(2000000, 400) << 5000 << 600.0;
        QTest::newRow("a tall picture") << QSize(3000, 300000) << 3000 << 2000.0;
        QTest::newRow("long edges across a square") << QSize(40000, 40000) << 2000 << 40000.0;
        QTest::newRow("the largest PNG") << QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max())
                                         << 500 << 1e9;
    }

    void findsWhatMeetsATile()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, items);
        QFETCH(double, largest);
        QRandomGenerator random(7);
        const auto uniform = [&](double low, double high) { return low + random.generateDouble() * (high - low); };
        std::vector<StripIndex::Box> boxes;
        for (int i = 0; i < items; ++i) {
            const double x = uniform(-largest, pixels.width());
            const double y = uniform(-largest, pixels.height());
            boxes.push_back({ x, y, x + uniform(0, largest), y + uniform(0, largest) });
        }
        // A box with no finite reach meets everything; one outside the picture meets nothing.
        const double inf = std::numeric_limits<double>::infinity();
        boxes.push_back({ -inf, -inf, inf, inf });
        boxes.push_back({ std::nan(""), 0, 10, 10 });
        boxes.push_back({ -50, -50, -1, -1 });
        const StripIndex index(boxes, pixels, 8192);

        std::vector<int> found;
        for (int query = 0; query < 400; ++query) {
            // Tiles as the strips ask for them, and some anywhere.
            const double x0 = query % 2 ? std::floor(uniform(0, pixels.width()) / 8192) * 8192
                                        : uniform(0, pixels.width());
            const double x1 = std::min<double>(pixels.width(), x0 + (query % 2 ? 8192 : uniform(1, 50000)));
            const double y0 = std::floor(uniform(0, pixels.height()));
            const double y1 = std::min<double>(pixels.height(), y0 + (query % 3 ? 1 : std::floor(uniform(1, 600))));
            std::vector<int> expected;
            for (int i = 0; i < int(boxes.size()); ++i) {
                if (boxes[size_t(i)].meets(x0, y0, x1, y1))
                    expected.push_back(i);
            }
            index.itemsMeeting(x0, y0, x1, y1, found);
            QVERIFY2(found == expected,
                qPrintable(QStringLiteral("tile %1, %2 to %3, %4: %5 items, %6 expected")
                        .arg(x0)
                        .arg(y0)
                        .arg(x1)
                        .arg(y1)
                        .arg(found.size())
                        .arg(expected.size())));
        }
    }

    // Once the budget turns a layout away, the next strip lets go of the topics above it, so the
    // topics further down are kept again instead of being laid out anew for every strip.
    void theLayoutCacheMakesRoomBelow()
    {
        StripLayoutCache &cache = StripLayoutCache::forThisThread(quint64(QRandomGenerator::global()->generate64()));
        int made = 0;
        const auto big = [&made] { // a quarter of the budget each
            ++made;
            NodeLayout l;
            l.image = QImage(1024, int(StripLayoutCache::kBudgetBytes / 4 / 4096), QImage::Format_ARGB32);
            return l;
        };
        const auto bottomOf = [](qsizetype topic) { return double(topic * 100 + 50); }; // topic k spans rows 100k..100k+50
        for (qsizetype topic = 0; topic < 6; ++topic)
            cache.layout(topic, big);
        QCOMPARE(made, 6); // the last ones were turned away
        cache.startStrip(300, bottomOf); // topics 0, 1 and 2 lie above
        made = 0;
        cache.layout(4, big);
        cache.layout(4, big);
        QCOMPARE(made, 1); // kept now: laid out once
        cache.layout(1, big);
        QCOMPARE(made, 2); // let go
    }
};

QTEST_GUILESS_MAIN(StripIndexTest)
#include "tst_StripIndex.moc"
