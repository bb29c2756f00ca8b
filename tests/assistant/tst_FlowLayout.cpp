/*
 * Tests two things: the row arithmetic of FlowArrangement::arrange, and a FlowLayout that places
 * real widgets by that arithmetic. arrange takes child sizes, an available width and a spacing of
 * 5, and returns the overall size and each child's top-left corner. The data rows cover wrapping
 * at exact boundaries, children wider than the width, rows as tall as their tallest child, an
 * empty list and an unbounded width. The widget test puts three fixed 60 x 20 children in a layout
 * and checks height-for-width, the size hints, the placed geometries, hidden children and takeAt.
 */
#include "assistant/FlowArrangement.h"
#include "assistant/FlowLayout.h"

#include <QTest>
#include <QWidget>

using FlowArrangement::Result;
// QFETCH and addColumn need the type registered as a metatype, so Result can be a column of test
// data.
Q_DECLARE_METATYPE(Result)

// The flow of starter chips: the arithmetic of rows, and the layout placing real widgets by it.
class FlowLayoutTest : public QObject
{
    Q_OBJECT

    static QList<QSizeF> sizes(std::initializer_list<QSizeF> list) { return QList<QSizeF>(list); }

private slots:
    void arrange_data()
    {
        QTest::addColumn<QList<QSizeF>>("children");
        QTest::addColumn<double>("width");
        QTest::addColumn<Result>("expected");
        const QSizeF chip(60, 20);
        // The first two chips end at 60 + 5 + 60 = 125, inside 130. The third would end at 190, so
        // it wraps to y = 20 + 5 = 25, and the total height is 25 + 20 = 45.
        QTest::newRow("three in 130: wraps the third")
            << sizes({ chip, chip, chip }) << 130.0 << Result { { 130, 45 }, { { 0, 0 }, { 65, 0 }, { 0, 25 } } };
        // A chip ending exactly at the width stays on the row, so the fit test is "ends at or
        // before the width".
        QTest::newRow("ends exactly at the width: stays")
            << sizes({ chip, chip }) << 125.0 << Result { { 125, 20 }, { { 0, 0 }, { 65, 0 } } };
        // The second chip would end at 125, past 124, so it moves to the next row at y 25.
        QTest::newRow("one past the width: wraps")
            << sizes({ chip, chip }) << 124.0 << Result { { 124, 45 }, { { 0, 0 }, { 0, 25 } } };
        // The 200-wide child starts its own row at y 25 and makes that row 30 tall. The next row
        // starts at 25 + 30 + 5 = 60, and the height is 60 + 20 = 80.
        QTest::newRow("too wide: a row of its own") << sizes({ chip, QSizeF(200, 30), chip }) << 130.0
                                                    << Result { { 130, 80 }, { { 0, 0 }, { 0, 25 }, { 0, 60 } } };
        // An oversized first child stays at the origin instead of leaving an empty row in front of
        // it.
        QTest::newRow("too wide first: stays first")
            << sizes({ QSizeF(200, 30), chip }) << 130.0 << Result { { 130, 55 }, { { 0, 0 }, { 0, 35 } } };
        // Two 40-wide children fit (40 + 5 + 40 = 85), but a third would end at 130. The first row
        // is as tall as its 30-tall child, so the second row starts at 35, and the height is 35 +
        // 10 = 45.
        QTest::newRow("rows start below the tallest")
            << sizes({ QSizeF(40, 10), QSizeF(40, 30), QSizeF(40, 10), QSizeF(40, 5) }) << 100.0
            << Result { { 100, 45 }, { { 0, 0 }, { 45, 0 }, { 0, 35 }, { 45, 35 } } };
        // With no children the height is 0 and the width is still the one given.
        QTest::newRow("no children") << sizes({}) << 130.0 << Result { { 130, 0 }, {} };
        // With an unbounded width nothing wraps: the chips sit at x 0, 65 and 130 in a single row.
        QTest::newRow("no width given: one row")
            << sizes({ chip, chip, chip }) << FlowArrangement::unbounded
            << Result { { FlowArrangement::unbounded, 20 }, { { 0, 0 }, { 65, 0 }, { 130, 0 } } };
    }
    void arrange()
    {
        QFETCH(QList<QSizeF>, children);
        QFETCH(double, width);
        QFETCH(Result, expected);
        const Result result = FlowArrangement::arrange(children, width, 5);
        QCOMPARE(result.positions, expected.positions);
        // The width reported is the width given, unbounded included.
        QCOMPARE(qIsInf(result.size.width()), qIsInf(width));
        // Infinity is matched above with qIsInf on both sides, so the width is compared by value
        // only when it is finite.
        if (!qIsInf(width))
            QCOMPARE(result.size.width(), expected.size.width());
        QCOMPARE(result.size.height(), expected.size.height());
    }

    void layoutPlacesWidgetsAtTheirSizes()
    {
        QWidget host;
        auto *flow = new FlowLayout(5, &host);
        QList<QWidget *> children;
        for (int i = 0; i < 3; ++i) {
            auto *child = new QWidget(&host);
            child->setFixedSize(60, 20);
            flow->addWidget(child);
            children.append(child);
        }
        QVERIFY(flow->hasHeightForWidth());
        // This is the same arithmetic as the "three in 130" row: 45. At 200, all three chips fit
        // in 190, so the height is one row of 20.
        QCOMPARE(flow->heightForWidth(130), 45);
        QCOMPARE(flow->heightForWidth(200), 20);
        // The size hint is the single-row size, 190 x 20. The minimum width is the widest child,
        // 60.
        QCOMPARE(flow->sizeHint(), QSize(190, 20));
        QCOMPARE(flow->minimumSize().width(), 60);
        // Positions are offset by the rectangle's top-left corner (10, 7). The second chip lands
        // at 10 + 65 = 75, and the wrapped third at 7 + 25 = 32.
        flow->setGeometry(QRect(10, 7, 130, 45));
        QCOMPARE(children[0]->geometry(), QRect(10, 7, 60, 20));
        QCOMPARE(children[1]->geometry(), QRect(75, 7, 60, 20));
        QCOMPARE(children[2]->geometry(), QRect(10, 32, 60, 20));
        // A hidden child takes no room.
        children[1]->hide();
        flow->setGeometry(QRect(0, 0, 130, 45));
        // With the middle chip hidden, the third chip takes its place on the first row at x 65.
        QCOMPARE(children[2]->geometry().topLeft(), QPoint(65, 0));
        QCOMPARE(flow->count(), 3);
        // The hidden child still counts as an item. takeAt hands the item to the caller, who
        // deletes it here, so the count drops to 2.
        delete flow->takeAt(0);
        QCOMPARE(flow->count(), 2);
    }
};

QTEST_MAIN(FlowLayoutTest)
#include "tst_FlowLayout.moc"
