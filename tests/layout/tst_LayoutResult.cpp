#include "LayoutTestGraph.h"

#include <QTest>

using namespace LayoutTestGraph;

class LayoutResultTest : public QObject
{
    Q_OBJECT

private slots:
    void placingAgainReplacesInPlace()
    {
        LayoutResult r;
        r.insert(idOf("a"), { 1, 2 });
        r.insert(idOf("b"), { 3, 4 });
        r.insert(idOf("a"), { 5, 6 });
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.entries().first(), (LayoutResult::Entry { idOf("a"), { 5, 6 } }));
        QCOMPARE(r.value(idOf("a")), std::optional<Point>(Point(5, 6)));
        QCOMPARE(r.value(idOf("missing")), std::nullopt);
    }

    void equalityIgnoresOrderButNotPoints()
    {
        QCOMPARE(points({ { "a", { 1, 2 } }, { "b", { 3, 4 } } }), points({ { "b", { 3, 4 } }, { "a", { 1, 2 } } }));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "a", { 1, 2.0000000001 } } })));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "b", { 1, 2 } } })));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "a", { 1, 2 } }, { "b", { 1, 2 } } })));
    }

    void translate()
    {
        LayoutResult r = points({ { "a", { 1, 2 } }, { "b", { -3, 4 } } });
        r.translate(10, -1);
        QCOMPARE(r, points({ { "a", { 11, 1 } }, { "b", { 7, 3 } } }));
    }
};

QTEST_GUILESS_MAIN(LayoutResultTest)
#include "tst_LayoutResult.moc"
