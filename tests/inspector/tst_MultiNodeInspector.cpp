/*
 * Tests MultiNodeInspector, the batch form for several topics. The fixture places six topics,
 * links R to A to B to C, adds a relationship from R to C, and styles A, then selects the named
 * topics (A, B and C by default). Colour wells only prepare values until Apply. Presets, arrange
 * buttons and delete each write one snapshot, and undoing it brings back the original map.
 */
#include "InspectorTestSupport.h"
#include "inspector/ColorWell.h"
#include "inspector/MultiNodeInspector.h"
#include "inspector/StyleSamplerRow.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The batch form of several topics: colours, presets, deleting, aligning and spreading out,
// each command one undo step for the whole selection.
class MultiNodeInspectorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        NamedMap m;
        std::unique_ptr<InspectorHarness> h;
        MultiNodeInspector *form = nullptr;
        explicit Fixture(const QStringList &selected = { "A", "B", "C" })
        {
            m.topic("R", 0, 0).topic("A", 100, 50).topic("B", 300, 200).topic("C", 200, 120);
            m.topic("D", 50, 400).topic("E", 60, 500);
            m.edge("R", "A").edge("A", "B").edge("B", "C");
            m.map.relationships.append(Relationship { QUuid::createUuid(), m["R"], m["C"], {}, "#888888", {} });
            // Topics are stored in the order added, so index 1 is A; its bold, ellipse and
            // gradient show what Apply keeps.
            NodeStyle &s = m.map.nodes.mutableAt(1).style;
            s.bold = true;
            s.shape = NodeStyle::Shape::ellipse;
            s.fillGradient = QStringLiteral("#AAAAAA");
            h = std::make_unique<InspectorHarness>(m.map);
            OrderedIdSet ids;
            for (const QString &name : selected)
                ids.insert(m[name]);
            h->vm().setSelectedNodeIDs(ids);
            form = h->panel<MultiNodeInspector>();
        }
        Node topic(const QString &name) const { return topicOf(h->vm(), m[name]); }
    };

private slots:
    void headerCountsTheSelection()
    {
        Fixture f({ "A", "B" });
        QCOMPARE(f.form->header()->text(), QStringLiteral("Multiple Nodes (2)"));
    }

    void applyWithUntouchedWells()
    {
        Fixture f;
        QTest::mouseClick(f.form->applyButton(), Qt::LeftButton);
        for (const char *name : { "A", "B", "C" }) {
            // Untouched wells apply a white fill and a black stroke and text to every selected
            // topic.
            QCOMPARE(f.topic(name).style.fill, QStringLiteral("#FFFFFF"));
            QCOMPARE(f.topic(name).style.stroke, QStringLiteral("#000000"));
            QCOMPARE(f.topic(name).style.textColor, QStringLiteral("#000000"));
        }
        // Apply changes only colours: A keeps its bold, shape and gradient.
        QVERIFY(f.topic("A").style.bold);
        QCOMPARE(f.topic("A").style.shape, NodeStyle::Shape::ellipse);
        QCOMPARE(f.topic("A").style.fillGradient, QStringLiteral("#AAAAAA"));
        QCOMPARE(f.topic("R").style, f.m.map.nodes.at(0).style);
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }

    void wellsWriteNothingUntilApplied()
    {
        Fixture f;
        QTest::mouseClick(f.form->fillWell(), Qt::LeftButton);
        // The half-transparent colour is applied opaque as #0A141E, the hex form of 10, 20 and 30.
        f.form->fillWell()->dialog()->setCurrentColor(QColor(10, 20, 30, 128));
        f.form->fillWell()->dialog()->accept();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
        QCOMPARE(f.h->snapshots(), 0);
        QTest::mouseClick(f.form->applyButton(), Qt::LeftButton);
        QCOMPARE(f.topic("B").style.fill, QStringLiteral("#0A141E"));
    }

    void presetOnFiveTopicsIsOneUndo()
    {
        Fixture f({ "A", "B", "C", "D", "E" });
        QTest::mouseClick(f.form->quickStyle()->swatch(13), Qt::LeftButton); // Teal
        for (const char *name : { "A", "B", "C", "D", "E" })
            QCOMPARE(f.topic(name).style.fill, QStringLiteral("#00796B"));
        QCOMPARE(f.form->quickStyle()->ringed(), std::nullopt); // the batch grid rings nothing
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }

    void alignButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<Point>>("expected"); // A, B, C
        // A is at (100,50), B at (300,200) and C at (200,120). Center H is (100+300)/2 = 200 and
        // Center V is (50+200)/2 = 125; Left, Right, Top and Bottom use the extreme values.
        QTest::newRow("Left") << "Left" << QList<Point> { { 100, 50 }, { 100, 200 }, { 100, 120 } };
        QTest::newRow("Center H") << "Center H" << QList<Point> { { 200, 50 }, { 200, 200 }, { 200, 120 } };
        QTest::newRow("Right") << "Right" << QList<Point> { { 300, 50 }, { 300, 200 }, { 300, 120 } };
        QTest::newRow("Top") << "Top" << QList<Point> { { 100, 50 }, { 300, 50 }, { 200, 50 } };
        QTest::newRow("Center V") << "Center V" << QList<Point> { { 100, 125 }, { 300, 125 }, { 200, 125 } };
        QTest::newRow("Bottom") << "Bottom" << QList<Point> { { 100, 200 }, { 300, 200 }, { 200, 200 } };
        // Horiz leaves all three where they are; Vert keeps A and moves C and B down by 10 each.
        QTest::newRow("Horiz") << "Horiz" << QList<Point> { { 100, 50 }, { 300, 200 }, { 200, 120 } };
        QTest::newRow("Vert") << "Vert" << QList<Point> { { 100, 50 }, { 300, 210 }, { 200, 130 } };
    }
    void alignButtons()
    {
        QFETCH(QString, button);
        QFETCH(QList<Point>, expected);
        Fixture f;
        QToolButton *b = f.form->arrangeButton(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f.topic("A").position, expected.at(0));
        QCOMPARE(f.topic("B").position, expected.at(1));
        QCOMPARE(f.topic("C").position, expected.at(2));
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }

    void arrangingWithOneTopicFoundDoesNothing()
    {
        Fixture f({ "A" });
        // The random id keeps two ids selected, so the multi form stays, but only one topic is
        // found.
        f.h->vm().setSelectedNodeIDs(OrderedIdSet { f.m["A"], QUuid::createUuid() });
        MultiNodeInspector *form = f.h->panel<MultiNodeInspector>();
        QTest::mouseClick(form->arrangeButton("Left"), Qt::LeftButton);
        QTest::mouseClick(form->arrangeButton("Horiz"), Qt::LeftButton);
        QCOMPARE(f.h->snapshots(), 0);
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }

    void deleteAllSelectedIsOneStep()
    {
        Fixture f;
        QTest::mouseClick(f.form->deleteButton(), Qt::LeftButton);
        // Six topics minus three leave three; every edge touches A, B or C, and the relationship
        // goes with C.
        QCOMPARE(f.h->vm().mindMap().nodes.size(), 3);
        QCOMPARE(f.h->vm().mindMap().edges.size(), 0);
        QCOMPARE(f.h->vm().mindMap().relationships.size(), 0);
        QVERIFY(f.h->vm().selectedNodeIDs().isEmpty());
        QCOMPARE(f.h->view->choice().kind, InspectorChoice::Kind::canvas);
        QCOMPARE(f.h->snapshots(), 1);
        CHECK_MAP(f.h->vm());
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }
};

QTEST_MAIN(MultiNodeInspectorTest)
#include "tst_MultiNodeInspector.moc"
