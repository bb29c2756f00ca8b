/*
 * Tests the canvas form of the side panel through a real InspectorHarness. Each test drives
 * widgets with simulated clicks, keys or wheel turns, then checks the map in the view model, its
 * dirty flag, its update time against the harness clock and the undo stack size. Slider tests go
 * through StepSlider wrappers: the inner QSlider takes input and the label text shows the value.
 * Layout buttons are checked through CommandCenter notifications rather than through the map, and
 * the focus lens through the view model's active lens.
 */
#include "InspectorTestSupport.h"
#include "TurnWheel.h"
#include "editor/CommandCenter.h"
#include "inspector/CanvasInspector.h"
#include "inspector/ColorWell.h"
#include "inspector/FocusLensPicker.h"
#include "inspector/LayoutPresetButton.h"
#include "inspector/StepSlider.h"
#include "model/Color.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

// The canvas form: background, branch sizing, layouts, focus lens and tree counts.
class CanvasInspectorTest : public QObject
{
    Q_OBJECT

    // A click on the box itself, as a user makes it.
    static void toggle(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Turns node sizing on so the font sliders are shown, with the root font at 18 so one step
    // right reaches 19.
    static MindMap sized()
    {
        MindMap map;
        map.hierarchical.nodeSizing = true;
        map.hierarchical.rootFontSize = 18;
        return map;
    }

private slots:
    void rootFontSliderWritesEachStep()
    {
        InspectorHarness h(sized());
        CanvasInspector *form = h.panel<CanvasInspector>();
        QSignalSpy changes(&h.vm(), &MindMapViewModel::mindMapChanged);
        QList<double> written;
        // Records the stored root font at every change, proving each key step writes through
        // rather than only the last one.
        connect(&h.vm(), &MindMapViewModel::mindMapChanged, this,
            [&] { written << h.vm().mindMap().hierarchical.rootFontSize; });
        QSlider *slider = form->rootFontSlider()->slider();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        // Two right-arrow steps from 18 give 19 and then 20, so one step is 1pt.
        QCOMPARE(written, (QList<double> { 19, 20 }));
        QCOMPARE(form->rootFontSlider()->labelText(), QStringLiteral("Root Font: 20pt"));
        // Saved like any edit: dirty, dated, and one throttled undo step for the drag.
        QVERIFY(h.vm().isDirty());
        QCOMPARE(h.vm().mindMap().updatedAt, h.editor.clock);
        QCOMPARE(h.snapshots(), 1);
        // Undoing the single step returns the font to 18, and the slider follows the restored map.
        h.vm().undo();
        QCOMPARE(h.vm().mindMap().hierarchical.rootFontSize, 18.0);
        QCOMPARE(form->rootFontSlider()->value(), 18.0);
    }

    void sizingTogglesShowTheirSliders()
    {
        InspectorHarness h;
        CanvasInspector *form = h.panel<CanvasInspector>();
        QVERIFY(form->edgeSizingToggle()->isChecked()); // a new map sizes edges by depth
        QVERIFY(form->rootEdgeWidthSlider()->isVisible());
        QVERIFY(!form->rootFontSlider()->isVisible());
        // A click on the box goes through the same signal path a user's does, unlike setChecked.
        toggle(form->edgeSizingToggle());
        QVERIFY(!h.vm().mindMap().hierarchical.edgeSizing);
        QVERIFY(!form->rootEdgeWidthSlider()->isVisible());
        QCOMPARE(h.vm().mindMap().hierarchical.rootEdgeWidth, 15.0); // widths kept
        toggle(form->nodeSizingToggle());
        QVERIFY(h.vm().mindMap().hierarchical.nodeSizing);
        QVERIFY(form->rootFontSlider()->isVisible());
        QVERIFY(form->leafFontSlider()->isVisible());
    }

    // The which column indexes the four sliders in the order sliderLabels lists them. Widths show
    // one decimal place and fonts show whole points; the values are those of a new map.
    void sliderLabels_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("label");
        QTest::newRow("root width") << 0 << "Root Width: 15.0";
        QTest::newRow("leaf width") << 1 << "Leaf Width: 5.0";
        QTest::newRow("root font") << 2 << "Root Font: 17pt";
        QTest::newRow("leaf font") << 3 << "Leaf Font: 12pt";
    }
    void sliderLabels()
    {
        QFETCH(int, which);
        QFETCH(QString, label);
        InspectorHarness h;
        CanvasInspector *form = h.panel<CanvasInspector>();
        const StepSlider *sliders[] = { form->rootEdgeWidthSlider(), form->leafEdgeWidthSlider(),
            form->rootFontSlider(), form->leafFontSlider() };
        QCOMPARE(sliders[which]->labelText(), label);
    }

    // The wheel turned over a slider the user never went into scrolls the column and leaves
    // the map alone; once the slider has the focus, the wheel moves it.
    void wheelScrollsPastSlidersWithoutFocus_data() { sliderLabels_data(); }
    // Reuses the slider rows; only which is read.
    void wheelScrollsPastSlidersWithoutFocus()
    {
        QFETCH(int, which);
        // Node sizing is turned on so the font sliders are visible and all four can be scrolled
        // to.
        InspectorHarness h(sized());
        // A short view forces the column to scroll, so ensureWidgetVisible moves the bar down and
        // wheeling up has room to move it back.
        h.view->resize(320, 300);
        CanvasInspector *form = h.panel<CanvasInspector>();
        const StepSlider *sliders[] = { form->rootEdgeWidthSlider(), form->leafEdgeWidthSlider(),
            form->rootFontSlider(), form->leafFontSlider() };
        QSlider *slider = sliders[which]->slider();
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        QScrollBar *bar = h.view->scrollArea()->verticalScrollBar();
        h.view->scrollArea()->ensureWidgetVisible(slider);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        QCOMPARE(slider->focusPolicy(), Qt::StrongFocus); // the wheel alone gives no focus
        const MindMap before = h.vm().mindMap();
        const int position = slider->value();

        // All five notches should reach the scroll area; any that reached the slider would change
        // both its value and the map.
        for (int notch = 0; notch < 5; ++notch)
            turnWheel(slider, 1);
        QVERIFY(bar->value() < scrolled);
        QCOMPARE(h.vm().mindMap(), before);
        QCOMPARE(slider->value(), position);
        QVERIFY(!h.vm().isDirty());
        QCOMPARE(h.snapshots(), 0);

        h.view->scrollArea()->ensureWidgetVisible(slider);
        // Tab focus models keyboard entry into the slider, after which one wheel notch moves it
        // and makes exactly one undo step.
        slider->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(slider->hasFocus());
        turnWheel(slider, 1);
        QVERIFY(slider->value() != position);
        QVERIFY(!(h.vm().mindMap().hierarchical == before.hierarchical));
        QCOMPARE(h.snapshots(), 1);
    }

    // The dialog's alpha of 90 is dropped, so the stored hex holds only red, green and blue. The
    // change is one undo step, and undo brings the well back to a new map's background.
    void backgroundIsStoredOpaque()
    {
        InspectorHarness h;
        CanvasInspector *form = h.panel<CanvasInspector>();
        QTest::mouseClick(form->backgroundWell(), Qt::LeftButton);
        form->backgroundWell()->dialog()->setCurrentColor(QColor(0x20, 0x40, 0x60, 90));
        form->backgroundWell()->dialog()->accept();
        QCOMPARE(h.vm().mindMap().canvas.background, QStringLiteral("#204060"));
        QVERIFY(h.vm().isDirty());
        QCOMPARE(h.snapshots(), 1);
        h.vm().undo();
        QCOMPARE(form->backgroundWell()->color(), Color::fromHex("#FAF8F2"));
    }

    void layoutButtonsPostTheirCommands()
    {
        InspectorHarness h;
        QStringList posted;
        QObject context;
        // Each observer is tied to context, so it ends when context leaves scope with the test.
        // Each post must carry no object.
        for (const LayoutPreset &p : LayoutPreset::all())
            CommandCenter::shared().observe(p.notification, &context, [&posted, p](const QVariant &object) {
                QVERIFY(!object.isValid());
                posted << p.notification;
            });
        const QList<LayoutPresetButton *> buttons = h.panel<CanvasInspector>()->layoutButtons();
        QCOMPARE(buttons.size(), 5);
        for (LayoutPresetButton *b : buttons)
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(buttons.at(2), Qt::LeftButton); // twice is twice
        QCOMPARE(posted,
            (QStringList { "applyTreeLayout", "applyVerticalTreeLayout", "applyRadialLayout", "applyLeftRightLayout",
                "applyOrgChartLayout", "applyRadialLayout" }));
        QCOMPARE(h.snapshots(), 0); // the canvas lays out; the form itself changes nothing
    }

    // The lens is editor state, not map content, so choosing one neither dirties the map nor adds
    // an undo step. Setting it on the view model moves the checked segment.
    void focusLensFollowsTheEditor()
    {
        InspectorHarness h;
        FocusLensPicker *lens = h.panel<CanvasInspector>()->lensPicker();
        QVERIFY(lens->segment(MindMapViewModel::FocusLens::none)->isChecked());
        QCOMPARE(lens->segment(MindMapViewModel::FocusLens::depth)->text(), QStringLiteral("Depth"));
        QTest::mouseClick(lens->segment(MindMapViewModel::FocusLens::priority), Qt::LeftButton);
        QCOMPARE(h.vm().activeLens(), MindMapViewModel::FocusLens::priority);
        QCOMPARE(h.snapshots(), 0);
        QVERIFY(!h.vm().isDirty());
        h.vm().setActiveLens(MindMapViewModel::FocusLens::progress);
        QVERIFY(lens->segment(MindMapViewModel::FocusLens::progress)->isChecked());
    }

    // A chain of n topics has n-1 edges and n-1 levels: four topics give 3 edges and 3 levels. An
    // empty map has no root, while any chain has one.
    void treeInfo_data()
    {
        QTest::addColumn<int>("topics");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("depth");
        QTest::newRow("empty") << 0 << "0 nodes, 0 edges"
                               << "Depth: 0 levels, 0 root(s)";
        QTest::newRow("one topic") << 1 << "1 nodes, 0 edges"
                                   << "Depth: 0 levels, 1 root(s)";
        QTest::newRow("chain of four") << 4 << "4 nodes, 3 edges"
                                       << "Depth: 3 levels, 1 root(s)";
    }
    void treeInfo()
    {
        QFETCH(int, topics);
        QFETCH(QString, counts);
        QFETCH(QString, depth);
        NamedMap m;
        // Each topic after the first hangs under the previous one, forming a single chain.
        for (int i = 0; i < topics; ++i) {
            m.topic(QString::number(i));
            if (i > 0)
                m.edge(QString::number(i - 1), QString::number(i));
        }
        InspectorHarness h(m.map);
        CanvasInspector *form = h.panel<CanvasInspector>();
        QCOMPARE(form->countsLine()->text(), counts);
        QCOMPARE(form->depthLine()->text(), depth);
        h.vm().addNode(Point(900, 900)); // follows at once
        // Clearing the selection makes sure the canvas form is the one shown before its counts
        // line is read.
        h.vm().clearSelection();
        // section(' ', 0, 0) takes the first word, the node count, so a chain of 4 must now read
        // 5.
        QCOMPARE(h.panel<CanvasInspector>()->countsLine()->text().section(' ', 0, 0), QString::number(topics + 1));
    }
};

QTEST_MAIN(CanvasInspectorTest)
#include "tst_CanvasInspector.moc"
