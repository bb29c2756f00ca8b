/*
 * Tests MultiEdgeInspector, the batch form for several edges. The fixture builds R with four
 * edges, gives each a taper easing and odd ones a dash, selects the first three and keeps the
 * original map in m.map. Apply gives every selected edge the form's colour and taper widths but
 * keeps each edge's own easing and dash. Delete removes all selected edges, and each command is
 * one undo step.
 */
#include "InspectorTestSupport.h"
#include "inspector/ColorWell.h"
#include "inspector/MultiEdgeInspector.h"
#include "inspector/StepSlider.h"
#include "model/Color.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

// The batch form of several edges: one look for all, or deleting all, each one undo step.
class MultiEdgeInspectorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        NamedMap m;
        std::unique_ptr<InspectorHarness> h;
        MultiEdgeInspector *form = nullptr;
        QList<QUuid> edges;
        Fixture()
        {
            m.topic("R").topic("A").topic("B").topic("C").topic("D");
            m.edge("R", "A").edge("R", "B").edge("R", "C").edge("R", "D");
            // The easings differ from edge to edge, so the test can show that Apply leaves each
            // one alone.
            const EdgeStyle::TaperEasing easings[] = { EdgeStyle::TaperEasing::linear,
                EdgeStyle::TaperEasing::quadraticIn, EdgeStyle::TaperEasing::cubicIn, EdgeStyle::TaperEasing::linear };
            for (int i = 0; i < 4; ++i) {
                m.map.edges.mutableAt(i).style.taper.easing = easings[i];
                m.map.edges.mutableAt(i).style.dashed = i % 2 == 1;
                edges << m.map.edges.at(i).id;
            }
            h = std::make_unique<InspectorHarness>(m.map);
            h->vm().setSelectedEdgeIDs(OrderedIdSet { edges.at(0), edges.at(1), edges.at(2) });
            form = h->panel<MultiEdgeInspector>();
        }
        // style reads the view model's current map, while m.map keeps the style from before any
        // command.
        EdgeStyle style(int i) const { return h->vm().mindMap().edges.at(i).style; }
    };

private slots:
    void applyRightAwayKeepsEachEasing()
    {
        Fixture f;
        QCOMPARE(f.form->header()->text(), QStringLiteral("Multiple Edges (3)"));
        QTest::mouseClick(f.form->applyButton(), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.style(i).color, Color::toHex(MultiEdgeInspector::initialColor()));
            // The untouched form applies start width 8 and end width 2.
            QCOMPARE(f.style(i).taper.startWidth, 8.0);
            QCOMPARE(f.style(i).taper.endWidth, 2.0);
            QCOMPARE(f.style(i).taper.easing, f.m.map.edges.at(i).style.taper.easing);
            QCOMPARE(f.style(i).dashed, i % 2 == 1);
        }
        QCOMPARE(f.style(3), f.m.map.edges.at(3).style); // not selected
        QCOMPARE(f.h->snapshots(), 1);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
    }

    void preparedValuesAreAppliedOpaque()
    {
        Fixture f;
        QTest::mouseClick(f.form->colorWell(), Qt::LeftButton);
        // The colour has alpha 100 but is stored opaque, as #808080, since 128 is 0x80.
        f.form->colorWell()->dialog()->setCurrentColor(QColor(128, 128, 128, 100));
        f.form->colorWell()->dialog()->accept();
        f.form->startSlider()->slider()->setFocus();
        // One Right key step raises the start width from 8 to 8.5.
        QTest::keyClick(f.form->startSlider()->slider(), Qt::Key_Right);
        QCOMPARE(f.h->snapshots(), 0); // preparing writes nothing
        QTest::mouseClick(f.form->applyButton(), Qt::LeftButton);
        QCOMPARE(f.style(0).color, QStringLiteral("#808080"));
        QCOMPARE(f.style(0).taper.startWidth, 8.5);
    }

    void headerCountsStaleIds()
    {
        Fixture f;
        f.h->vm().setSelectedEdgeIDs(OrderedIdSet { f.edges.at(0), QUuid::createUuid() });
        // The random id counts toward the header even though no edge has it.
        QCOMPARE(f.h->panel<MultiEdgeInspector>()->header()->text(), QStringLiteral("Multiple Edges (2)"));
    }

    void deleteAllSelectedIsOneStep()
    {
        Fixture f;
        QTest::mouseClick(f.form->deleteButton(), Qt::LeftButton);
        // Four edges minus the three selected leave one.
        QCOMPARE(f.h->vm().mindMap().edges.size(), 1);
        QVERIFY(f.h->vm().selectedEdgeIDs().isEmpty());
        QCOMPARE(f.h->snapshots(), 1);
        QCOMPARE(f.h->view->choice().kind, InspectorChoice::Kind::canvas);
        f.h->vm().undo();
        QCOMPARE(f.h->vm().mindMap(), f.m.map);
        // Undo restores the edges but not the selection.
        QVERIFY(f.h->vm().selectedEdgeIDs().isEmpty());
    }
};

QTEST_MAIN(MultiEdgeInspectorTest)
#include "tst_MultiEdgeInspector.moc"
