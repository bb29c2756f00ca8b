/*
 * Tests the form for a single selected edge. Fixture builds a three-topic tree in which R links to
 * A and to B, gives the two edges distinct styles and tapers, opens a harness on it and selects
 * the first edge. select fetches the shown form again after each selection change. Tests change
 * values through the form's widgets, then check the stored EdgeStyle, the undo stack, and that
 * style fields they did not touch keep their values.
 */
#include "InspectorTestSupport.h"
#include "inspector/ColorWell.h"
#include "inspector/EdgeInspector.h"
#include "inspector/StepSlider.h"
#include "model/Color.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

// The form of one tree edge: colour and taper widths, each change one undo step.
class EdgeInspectorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        NamedMap m;
        std::unique_ptr<InspectorHarness> h;
        EdgeInspector *form = nullptr;
        QUuid first, second;
        explicit Fixture(bool edgeSizing = false)
        {
            m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
            // Edge sizing locks the taper sliders, which branchSizingLocksTheSliders checks.
            m.map.hierarchical.edgeSizing = edgeSizing;
            // The first edge gets a non-default colour, dashing, no arrow head and a cubic taper
            // from 8 to 3, so each test can see which fields a change leaves alone.
            EdgeStyle &s = m.map.edges.mutableAt(0).style;
            s.color = "#123456";
            s.dashed = true;
            s.arrowHead = EdgeStyle::ArrowHead::none;
            s.taper = { 8.0, 3.0, EdgeStyle::TaperEasing::cubicIn };
            m.map.edges.mutableAt(1).style.taper = { 4.5, 1.0, EdgeStyle::TaperEasing::linear };
            first = m.map.edges.at(0).id;
            second = m.map.edges.at(1).id;
            h = std::make_unique<InspectorHarness>(m.map);
            select(first);
        }
        void select(const QUuid &edge)
        {
            h->vm().setSelectedEdgeIDs(OrderedIdSet { edge });
            form = h->panel<EdgeInspector>();
        }
        EdgeStyle style(int i = 0) const { return h->vm().mindMap().edges.at(i).style; }
    };

private slots:
    // Three left steps of 0.5 from 8.0 give 6.5, and each step is its own undo snapshot.
    void sliderStepsAreUndoSteps()
    {
        Fixture f;
        QSlider *start = f.form->startSlider()->slider();
        start->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(start, Qt::Key_Left);
        QCOMPARE(f.style().taper.startWidth, 6.5);
        QCOMPARE(f.form->startSlider()->labelText(), QStringLiteral("Start Width: 6.5"));
        QCOMPARE(f.h->snapshots(), 3);
        // Colour, dashing, arrow head, easing and the other width stay as stored.
        QCOMPARE(f.style().color, QStringLiteral("#123456"));
        QVERIFY(f.style().dashed);
        QCOMPARE(f.style().arrowHead, EdgeStyle::ArrowHead::none);
        QCOMPARE(f.style().taper.easing, EdgeStyle::TaperEasing::cubicIn);
        QCOMPARE(f.style().taper.endWidth, 3.0);
        // Undo walks back one step at a time: 7.0, then 7.5, then 8.0.
        for (double expected : { 7.0, 7.5, 8.0 }) {
            f.h->vm().undo();
            QCOMPARE(f.style().taper.startWidth, expected);
            QCOMPARE(f.form->startSlider()->value(), expected); // the slider follows the map
        }
    }

    void colourChangeKeepsTheTaper()
    {
        Fixture f;
        QTest::mouseClick(f.form->colorWell(), Qt::LeftButton);
        // Alpha 128 is dropped; the stored colour is the opaque hex, and the taper and dashing are
        // left as they were.
        f.form->colorWell()->dialog()->setCurrentColor(QColor(255, 0, 0, 128));
        f.form->colorWell()->dialog()->accept();
        QCOMPARE(f.style().color, QStringLiteral("#FF0000"));
        QCOMPARE(f.style().taper, (EdgeStyle::TaperConfig { 8.0, 3.0, EdgeStyle::TaperEasing::cubicIn }));
        QVERIFY(f.style().dashed);
        QCOMPARE(f.h->snapshots(), 1);
    }

    void branchSizingLocksTheSliders()
    {
        // With branch sizing on, the widths are taken over, so both sliders are disabled and the
        // note is shown while the colour stays editable. Turning sizing off in the map enables
        // them again.
        Fixture f(true);
        QVERIFY(!f.form->sizingNote()->isHidden());
        QVERIFY(!f.form->startSlider()->isEnabled());
        QVERIFY(!f.form->endSlider()->isEnabled());
        QVERIFY(f.form->colorWell()->isEnabled());
        MindMap map = f.h->vm().mindMap();
        map.hierarchical.edgeSizing = false;
        f.h->vm().setMindMap(map);
        QVERIFY(f.form->sizingNote()->isHidden());
        QVERIFY(f.form->startSlider()->isEnabled());
    }

    void anotherEdgeShowsItsOwnValues()
    {
        Fixture f;
        f.select(f.second);
        // These come from the second edge's taper, 4.5 to 1.0, not from the first edge's values.
        QCOMPARE(f.form->startSlider()->value(), 4.5);
        QCOMPARE(f.form->endSlider()->value(), 1.0);
        QCOMPARE(f.form->colorWell()->color(), Color::fromHex(f.style(1).color));
    }

    void vanishedEdgeIgnoresChanges()
    {
        Fixture f;
        EdgeInspector *form = f.form;
        MindMap map = f.h->vm().mindMap();
        map.edges.removeIf([&](const Edge &e) { return e.id == f.first; });
        // Replaced behind the form's back, as if another view had dropped the edge.
        QSignalBlocker quiet(&f.h->vm());
        f.h->vm().setMindMap(map);
        // The form still holds the removed id, so a slider step must write nothing.
        form->startSlider()->slider()->setFocus();
        QTest::keyClick(form->startSlider()->slider(), Qt::Key_Left);
        QCOMPARE(f.h->snapshots(), 0);
        QTest::mouseClick(form->deleteButton(), Qt::LeftButton);
        QCOMPARE(f.h->snapshots(), 0); // nothing left to delete: no step, but the stale id goes
        QVERIFY(f.h->vm().selectedEdgeIDs().isEmpty());
    }

    void unreadableColourTextIsKeptBySliders()
    {
        Fixture f;
        // "blue" is not a hex colour, so the well shows mid grey. A later slider change must write
        // only the taper and keep the stored colour text.
        f.h->vm().updateEdgeStyle(f.first, [&] {
            EdgeStyle s = f.style();
            s.color = QStringLiteral("blue");
            return s;
        }());
        QCOMPARE(f.form->colorWell()->color(), QColor(128, 128, 128));
        f.form->endSlider()->slider()->setFocus();
        QTest::keyClick(f.form->endSlider()->slider(), Qt::Key_Right);
        QCOMPARE(f.style().color, QStringLiteral("blue"));
        // The end width of 3.0 plus one 0.5 step gives 3.5.
        QCOMPARE(f.style().taper.endWidth, 3.5);
    }

    void deleteBranch()
    {
        Fixture f;
        // Deleting leaves one edge and makes one undo step, and with its edge gone the panel turns
        // to the canvas form.
        QTest::mouseClick(f.form->deleteButton(), Qt::LeftButton);
        QCOMPARE(f.h->vm().mindMap().edges.size(), 1);
        QCOMPARE(f.h->snapshots(), 1);
        QCOMPARE(f.h->view->choice().kind, InspectorChoice::Kind::canvas);
    }
};

// QTEST_MAIN provides main with a QApplication for the widgets; the moc include is needed for the
// Q_OBJECT class defined here.
QTEST_MAIN(EdgeInspectorTest)
#include "tst_EdgeInspector.moc"
