/*
 * Checks that small marks in the editor's widgets reach a contrast ratio of at least 3 against
 * their surroundings, in the dark and in the light appearance, and that ColorContrast::ratio gives
 * known figures. Each marksStandOut row applies an appearance to the whole application, builds a
 * real widget, waits for it to be exposed, grabs its pixels and measures chosen pixels against a
 * background sampled from the same image. The helpers return 0 when a window never shows or the
 * picker is not in the expected state, so such a row fails the threshold rather than passing.
 * cleanupTestCase puts the appearance back to the system mode after the last row.
 */
#include "../editor/EditorTestSupport.h"

#include "inspector/FocusLensPicker.h"
#include "panels/OutlineModel.h"
#include "panels/OutlinePanel.h"
#include "panels/OutlineRowDelegate.h"
#include "panels/OutlineTreeView.h"
#include "widgets/Appearance.h"
#include "widgets/ColorContrast.h"
#include "widgets/FramedCheckBox.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

// Declared as metatypes so that Appearance::Mode and Mark can be QTest data columns.
Q_DECLARE_METATYPE(Appearance::Mode)

enum class Mark { bullet, selectedBullet, uncheckedBox, chosenLensSegment };
Q_DECLARE_METATYPE(Mark)

// Small marks read against what lies around them, on the dark appearance as on the light one:
// measured on the pixels the real widgets paint, by the relative luminance of their colours.
class MarkContrastTest : public QObject
{
    Q_OBJECT

    // The ratio of the pixel in area that stands out most from the background.
    static double bestRatio(const QImage &image, const QRect &area, const QColor &background)
    {
        // Starting at 1, the lowest ratio, an empty area gives 1 and so fails the threshold of 3.
        double best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::max(best, ColorContrast::ratio(image.pixelColor(x, y), background));
        return best;
    }

    // The colour dot of an outline row for a topic of this fill, and the row behind it.
    static double bulletRatio(const QString &fill, bool selected)
    {
        // A one-topic map whose topic carries the row's fill, so the outline's first row paints a
        // dot of that colour.
        MindMap map { MindMap::Blank {} };
        Node topic = Node::make(QStringLiteral("Topic"), Point(0, 0));
        topic.style.fill = fill;
        map.nodes.append(topic);
        EditorHarness h(map);
        if (selected)
            h->setSelectedNodeIDs(OrderedIdSet { topic.id });
        OutlinePanel panel(*h);
        panel.resize(260, 200);
        panel.show();
        // Returning 0 makes the row fail the threshold of 3.
        if (!QTest::qWaitForWindowExposed(&panel))
            return 0;
        OutlineTreeView &tree = panel.treeView();
        const QModelIndex row = panel.model().index(0);
        const QRect rect = tree.visualRect(row);
        const QImage image = tree.viewport()->grab().toImage();
        // The row's background is read two pixels in from its right edge, at mid-height.
        const QColor around = image.pixelColor(rect.right() - 2, rect.center().y());
        // toAlignedRect rounds the dot's floating rectangle outward, so every pixel the dot
        // touches is searched.
        return bestRatio(image, OutlineRowDelegate::geometry(row, rect).dot.toAlignedRect(), around);
    }

    static double uncheckedBoxRatio()
    {
        QWidget window;
        auto *box = new FramedCheckBox(QStringLiteral("Branch Edge Sizing"), &window);
        (new QVBoxLayout(&window))->addWidget(box);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 0;
        const QImage image = window.grab().toImage();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator
            = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).translated(box->pos());
        return bestRatio(image, indicator, window.palette().color(QPalette::Window));
    }

    // The chosen segment's fill, against the window around the picker and the segment beside it.
    static double chosenSegmentRatio()
    {
        EditorHarness h;
        QWidget window;
        auto *picker = new FocusLensPicker(h.vm.get(), &window);
        (new QVBoxLayout(&window))->addWidget(picker);
        window.resize(300, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 0;
        // The test expects the none lens chosen and the priority lens beside it unchosen; any
        // other state returns 0.
        const QToolButton *chosen = picker->segment(MindMapViewModel::FocusLens::none);
        const QToolButton *beside = picker->segment(MindMapViewModel::FocusLens::priority);
        if (!chosen->isChecked() || beside->isChecked())
            return 0;
        const QImage image = window.grab().toImage();
        // Left of the caption, inside the segment.
        const QPoint fillPoint = chosen->mapTo(&window, QPoint(4, chosen->height() / 2));
        // The same offset inside the neighbouring segment samples the unchosen fill.
        const QPoint besidePoint = beside->mapTo(&window, QPoint(4, beside->height() / 2));
        const QColor fill = image.pixelColor(fillPoint);
        // Taking the smaller ratio means the chosen fill must stand out from both the window and
        // the unchosen segment.
        return std::min(ColorContrast::ratio(fill, window.palette().color(QPalette::Window)),
            ColorContrast::ratio(fill, image.pixelColor(besidePoint)));
    }

private slots:
    // Each row applies an appearance to the whole application, so the system mode is restored once
    // all rows have run.
    void cleanupTestCase() { Appearance::apply(Appearance::Mode::system); }

    void ratios_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x1A, 0x52, 0x76) << QColor(0x1A, 0x52, 0x76) << 1.0;
        // Grey 0x77 on white falls just under 4.5, at about 4.48.
        QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
        // At alpha 128 the black is blended over the white, and the expected 4.0 is that of the
        // resulting mid grey.
        QTest::newRow("half-transparent black over white is mid grey")
            << QColor(0, 0, 0, 128) << QColor(Qt::white) << 4.0;
    }

    void ratios()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        // A tolerance of 0.01 allows for rounding, and the message prints the actual ratio when
        // the check fails.
        QVERIFY2(qAbs(ColorContrast::ratio(color, background) - ratio) < 0.01,
            qPrintable(QString::number(ColorContrast::ratio(color, background))));
    }

    void marksStandOut_data()
    {
        QTest::addColumn<Appearance::Mode>("mode");
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<QString>("fill"); // a bullet's topic fill
        const auto dark = Appearance::Mode::dark;
        const auto light = Appearance::Mode::light;
        QTest::newRow("dark: deep blue bullet") << dark << Mark::bullet << "#1A5276";
        QTest::newRow("dark: near-black bullet") << dark << Mark::bullet << "#212121";
        QTest::newRow("dark: dark grey bullet") << dark << Mark::bullet << "#424242";
        QTest::newRow("dark: selected dark green bullet") << dark << Mark::selectedBullet << "#1E5631";
        QTest::newRow("dark: light bullet") << dark << Mark::bullet << "#F0F0F0";
        // The fill column is read only by bullet rows, so other marks leave it empty.
        QTest::newRow("dark: unchecked box") << dark << Mark::uncheckedBox << "";
        QTest::newRow("dark: chosen focus lens") << dark << Mark::chosenLensSegment << "";
        QTest::newRow("light: near-white bullet") << light << Mark::bullet << "#F0F0F0";
        QTest::newRow("light: unchecked box") << light << Mark::uncheckedBox << "";
        QTest::newRow("light: chosen focus lens") << light << Mark::chosenLensSegment << "";
    }

    void marksStandOut()
    {
        QFETCH(Appearance::Mode, mode);
        QFETCH(Mark, mark);
        QFETCH(QString, fill);
        // The appearance is applied before any widget is built, so the widget paints in that mode.
        Appearance::apply(mode);
        double ratio = 0;
        switch (mark) {
        case Mark::bullet:
        case Mark::selectedBullet:
            ratio = bulletRatio(fill, mark == Mark::selectedBullet);
            break;
        case Mark::uncheckedBox:
            ratio = uncheckedBoxRatio();
            break;
        case Mark::chosenLensSegment:
            ratio = chosenSegmentRatio();
            break;
        }
        // Every mark must reach a ratio of at least 3, so a 0 from a failed helper fails here.
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
    }
};

QTEST_MAIN(MarkContrastTest)
#include "tst_MarkContrast.moc"
