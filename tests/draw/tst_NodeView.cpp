/*
 * Checks how a topic is sized, laid out, marked and painted. NodeMetrics::make turns a depth
 * fraction, an optional hierarchical config and a bold flag into font sizes, paddings and weight.
 * NodeLayout::compute places the title, emoji, icon and image inside a box from those metrics and
 * an editing flag. NodeView takes the node, its NodeDisplayState and that layout to decide which
 * marks, handles and buttons show and to paint them. NodeLayoutCache hands back a stored layout
 * and recomputes it only when an input that matters has changed.
 */
#include "draw/BadgeLook.h"
#include "draw/NodeLayoutCache.h"
#include "draw/NodeView.h"
#include "draw/SymbolPainter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Encodes a solid red PNG of the given size as base64 text, keeping the "=" padding that toBase64
// writes by default.
QString pngBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The base64 text of a small PNG that needs "=" padding, with that padding left out.
QString unpaddedPngBase64()
{
    // Widens the picture one pixel at a time until the PNG's byte count is not a multiple of
    // three, which is when base64 ends in "="; the loop has no other exit.
    for (int width = 10;; ++width) {
        QString base64 = pngBase64(width, 10);
        if (base64.endsWith(QLatin1Char('='))) {
            // Chops both padding characters when there are two, so the text is left with none.
            while (base64.endsWith(QLatin1Char('=')))
                base64.chop(1);
            return base64;
        }
    }
}

// Turns on node sizing so that the depth fraction changes the metrics.
HierarchicalConfig sizingOn()
{
    HierarchicalConfig config;
    config.nodeSizing = true;
    return config;
}

// The border test reads these colours back: red fill inside, blue stroke at the edge, centred at
// (200, 100).
Node plainTopic(const QString &title = QStringLiteral("Topic"))
{
    Node node = Node::make(title, Point(200, 100));
    node.style.fill = QStringLiteral("#FF0000");
    node.style.stroke = QStringLiteral("#0000FF");
    node.style.textColor = QStringLiteral("#FFFFFF");
    return node;
}

} // namespace

// The topic's sizes by depth, its box layout, its marks and its painted look.
class TestNodeView : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so symbol lookups here never go through theme icons.
    void initTestCase() { SymbolPainter::setThemeIconsEnabled(false); }

    // Title size falls linearly from 17 at the root to 12 at the deepest (17 - 5 × fraction: 0.49
    // gives 14.55); emoji is always two points larger. Horizontal padding is 14 - 6 × fraction
    // (0.49 gives 11.06) and vertical padding is 0.6 of it (6.636). Weight is Bold below 0.25,
    // DemiBold below 0.5 and Medium from 0.5, unless bold forces Bold. With sizing off, or with no
    // fraction, the fixed 15/17/12/8 Medium set applies, where vertical padding is not 0.6 of
    // horizontal.
    void metricsByDepth_data()
    {
        QTest::addColumn<std::optional<double>>("fraction");
        QTest::addColumn<bool>("nodeSizing");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("emoji");
        QTest::addColumn<double>("horizontal");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<int>("weight");
        const auto f = [](double v) { return std::optional<double>(v); };
        QTest::newRow("root") << f(0) << true << false << 17.0 << 19.0 << 14.0 << 8.4 << int(QFont::Bold);
        QTest::newRow("0.2") << f(0.2) << true << false << 16.0 << 18.0 << 12.8 << 7.68 << int(QFont::Bold);
        QTest::newRow("0.25") << f(0.25) << true << false << 15.75 << 17.75 << 12.5 << 7.5 << int(QFont::DemiBold);
        QTest::newRow("0.49") << f(0.49) << true << false << 14.55 << 16.55 << 11.06 << 6.636 << int(QFont::DemiBold);
        QTest::newRow("half") << f(0.5) << true << false << 14.5 << 16.5 << 11.0 << 6.6 << int(QFont::Medium);
        QTest::newRow("deepest") << f(1) << true << false << 12.0 << 14.0 << 8.0 << 4.8 << int(QFont::Medium);
        QTest::newRow("deepest bold") << f(1) << true << true << 12.0 << 14.0 << 8.0 << 4.8 << int(QFont::Bold);
        QTest::newRow("sizing off") << f(0) << false << false << 15.0 << 17.0 << 12.0 << 8.0 << int(QFont::Medium);
        QTest::newRow("no fraction") << std::optional<double>() << true << false << 15.0 << 17.0 << 12.0 << 8.0
                                     << int(QFont::Medium);
        QTest::newRow("plain bold") << std::optional<double>() << false << true << 15.0 << 17.0 << 12.0 << 8.0
                                    << int(QFont::Bold);
    }
    void metricsByDepth()
    {
        QFETCH(std::optional<double>, fraction);
        QFETCH(bool, nodeSizing);
        QFETCH(bool, bold);
        QFETCH(double, title);
        QFETCH(double, emoji);
        QFETCH(double, horizontal);
        QFETCH(double, vertical);
        QFETCH(int, weight);
        HierarchicalConfig config;
        config.nodeSizing = nodeSizing;
        const NodeMetrics m = NodeMetrics::make(fraction, config, bold);
        QCOMPARE(m.titleSize, title);
        // The icon is sized like the title in every row.
        QCOMPARE(m.iconSize, title);
        QCOMPARE(m.emojiSize, emoji);
        QCOMPARE(m.horizontalPadding, horizontal);
        QCOMPARE(m.verticalPadding, vertical);
        QCOMPARE(int(m.weight), weight);
    }

    // Without a config even the root fraction 0 gives the default metrics, with no sizing.
    void noConfigurationMeansNoSizing() { QCOMPARE(NodeMetrics::make(0.0, std::nullopt, false), NodeMetrics()); }

    // Default metrics pad 12 across and 8 down on each side, so the box is the title plus 24 wide
    // and plus 16 high; the frame is centred on the node's position.
    void boxIsContentPlusPadding()
    {
        const Node node = plainTopic();
        const NodeLayout layout = NodeLayout::compute(node, NodeMetrics(), false);
        QCOMPARE(layout.titleRect.topLeft(), QPointF(12, 8));
        QCOMPARE(layout.boxSize, QSizeF(layout.titleRect.width() + 24, layout.titleRect.height() + 16));
        const QRectF frame = NodeView::topicFrame(node);
        QCOMPARE(frame.center(), QPointF(200, 100));
        QCOMPARE(frame.size(), layout.boxSize);
    }

    // Same node and sizing config; only the depth fraction differs, from root (0) to deepest (1).
    void deeperTopicsAreSmaller()
    {
        const Node node = plainTopic();
        NodeDisplayState root;
        root.depthFraction = 0;
        root.hierarchicalConfig = sizingOn();
        NodeDisplayState leaf = root;
        leaf.depthFraction = 1;
        const QRectF big = NodeView::topicFrame(node, root);
        const QRectF small = NodeView::topicFrame(node, leaf);
        QVERIFY(big.width() > small.width());
        QVERIFY(big.height() > small.height());
    }

    // Lines split on "\n" and are capped at four; an empty title still yields one, empty, line.
    void titleShowsAtMostFourLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::newRow("one") << QStringLiteral("One") << 1;
        QTest::newRow("three breaks") << QStringLiteral("a\nb\nc\nd") << 4;
        QTest::newRow("five breaks") << QStringLiteral("a\nb\nc\nd\ne\nf") << 4;
        QTest::newRow("empty") << QString() << 1;
    }
    void titleShowsAtMostFourLines()
    {
        QFETCH(QString, title);
        QFETCH(int, lines);
        const NodeLayout layout = NodeLayout::compute(plainTopic(title), NodeMetrics(), false);
        QCOMPARE(layout.titleLines.size(), lines);
        // section() of an empty title is empty, matching the single empty line.
        QCOMPARE(layout.titleLines.first(), title.section(QLatin1Char('\n'), 0, 0));
    }

    // A line longer than kMaxTitleLineLength keeps that many characters plus an ellipsis (U+2026).
    // A surrogate pair that would be split by the cut is dropped whole, leaving bound - 1
    // characters. Each line is cut on its own, and of two million lines only the first four are
    // examined.
    void longTitleLinesShowABoundedPrefix_data()
    {
        const qsizetype bound = NodeLayout::kMaxTitleLineLength;
        const QString ellipsis(QChar(0x2026));
        const QString smile = QStringLiteral("\U0001F600");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << QStringLiteral("abc") << QStringList { "abc" };
        QTest::newRow("exactly at the bound") << QString(bound, u'W') << QStringList { QString(bound, u'W') };
        QTest::newRow("one past the bound")
            << QString(bound + 1, u'W') << QStringList { QString(bound, u'W') + ellipsis };
        QTest::newRow("surrogate pair across the cut stays whole") << QString(bound - 1, u'a') + smile
                + QStringLiteral("b") << QStringList { QString(bound - 1, u'a') + ellipsis };
        QTest::newRow("each line cut on its own") << QStringLiteral("x\n") + QString(bound + 5, u'y')
                + QStringLiteral("\nz") << QStringList { "x", QString(bound, u'y') + ellipsis, "z" };
        QTest::newRow("millions of lines: only four looked at")
            << QStringLiteral("a\n").repeated(2000000) << QStringList { "a", "a", "a", "a" };
    }
    void longTitleLinesShowABoundedPrefix()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QCOMPARE(NodeLayout::displayedTitleLines(title), lines);
        // The static helper and the full layout must agree on the shown lines.
        QCOMPARE(NodeLayout::compute(plainTopic(title), NodeMetrics(), false).titleLines, lines);
    }

    // A title of millions of characters (the map keeps it whole) or an absurd font size gives a
    // frame that is as wide as its shown text, never one whose width overflowed.
    void hugeTitlesKeepASaneFrame_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("titleSize");
        // The two four-million rows differ only in their tag, which decides below whether the
        // layout is computed for editing.
        QTest::newRow("four million characters") << QString(4000000, u'W') << 15.0;
        QTest::newRow("four million characters while editing") << QString(4000000, u'W') << 15.0;
        QTest::newRow("font of a billion points") << QStringLiteral("Title") << 1e9;
        QTest::newRow("long line in a huge font") << QString(5000, u'W') << 1e6;
    }
    void hugeTitlesKeepASaneFrame()
    {
        QFETCH(QString, title);
        QFETCH(double, titleSize);
        NodeMetrics metrics;
        metrics.titleSize = titleSize;
        // Taken from the row's tag because the data table has no editing column.
        const bool editing = QByteArray(QTest::currentDataTag()).contains("editing");
        const NodeLayout layout = NodeLayout::compute(plainTopic(title), metrics, editing);
        const QRectF shown = layout.titleRect;
        // Width must be finite, positive and below ten million, whatever the title length or font
        // size.
        QVERIFY2(std::isfinite(shown.width()) && shown.width() > 0, qPrintable(QString::number(shown.width())));
        QVERIFY(shown.width() < 1e7);
        // The box holds the shown text plus padding on both sides; 1e-6 absorbs floating-point
        // rounding.
        QVERIFY(layout.boxSize.width() >= shown.width() + 2 * metrics.horizontalPadding - 1e-6);
        // The shown width still grows past the first hundred characters, so the bound does not
        // collapse every long title to one fixed width.
        if (!editing && title.size() > 100) {
            const NodeLayout shorter = NodeLayout::compute(plainTopic(title.first(100)), metrics, false);
            QVERIFY(shown.width() > shorter.titleRect.width());
        }
    }

    // While editing, the title area is 80 wide for one letter and 200 for a hundred W's, so it
    // widens with the text only between those two widths.
    void editorWidthIsBounded()
    {
        const NodeLayout shortTitle = NodeLayout::compute(plainTopic(QStringLiteral("A")), NodeMetrics(), true);
        QCOMPARE(shortTitle.titleRect.width(), 80.0);
        const NodeLayout longTitle
            = NodeLayout::compute(plainTopic(QString(100, QLatin1Char('W'))), NodeMetrics(), true);
        QCOMPARE(longTitle.titleRect.width(), 200.0);
    }

    // A valid image is scaled to fit 200 across or 140 high, keeping proportion: 400 × 100 becomes
    // 200 × 50 and 50 × 280 becomes 25 × 140. Empty text, non-base64, embedded line breaks,
    // missing padding and bytes that are no image all give an empty rect.
    void image_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("wide, scaled to 200 across") << pngBase64(400, 100) << QSizeF(200, 50);
        QTest::newRow("tall, scaled to 140 high") << pngBase64(50, 280) << QSizeF(25, 140);
        QTest::newRow("empty") << QString() << QSizeF(0, 0);
        QTest::newRow("not base64") << QStringLiteral("***") << QSizeF(0, 0);
        QTest::newRow("line breaks") << pngBase64(10, 10).insert(8, QLatin1Char('\n')) << QSizeF(0, 0);
        QTest::newRow("padding left out") << unpaddedPngBase64() << QSizeF(0, 0);
        QTest::newRow("not an image") << QString::fromLatin1(QByteArray("hello world").toBase64()) << QSizeF(0, 0);
    }
    void image()
    {
        QFETCH(QString, data);
        QFETCH(QSizeF, size);
        Node node = plainTopic();
        node.imageData = data;
        const NodeLayout layout = NodeLayout::compute(node, NodeMetrics(), false);
        QCOMPARE(layout.imageRect.size(), size);
        // The image sits at the top padding of 8 and the title starts 4 below it; the box is at
        // least the image plus 24 wide.
        if (!size.isEmpty()) {
            QCOMPARE(layout.imageRect.top(), 8.0);
            QCOMPARE(layout.titleRect.top(), 8.0 + size.height() + 4);
            QVERIFY(layout.boxSize.width() >= size.width() + 24);
        }
    }

    // With default metrics the row runs emoji, icon, title from the left padding of 12 with 6
    // between each; an embedded icon is drawn as the "photo" symbol at the 15-point title size,
    // and the emoji font uses the 17-point emoji size.
    void rowHoldsEmojiIconThenTitle()
    {
        Node node = plainTopic();
        node.emoji = QStringLiteral("🚀");
        node.icon = IconRef { IconRef::IconType::embedded, QStringLiteral("whatever") };
        const NodeLayout layout = NodeLayout::compute(node, NodeMetrics(), false);
        QCOMPARE(layout.iconSymbol, std::optional(QStringLiteral("photo")));
        QCOMPARE(layout.iconRect.size(), QSizeF(15, 15));
        QCOMPARE(layout.iconRect.left(), layout.emojiRect.right() + 6);
        QCOMPARE(layout.titleRect.left(), layout.iconRect.right() + 6);
        QCOMPARE(layout.emojiRect.left(), 12.0);
        QCOMPARE(layout.emojiFont.families().first(), QStringLiteral("Noto Color Emoji"));
        QCOMPARE(layout.emojiFont.pointSizeF(), 17.0);
    }

    // The link mark needs a URL and the note mark needs notes; the AI mark shows only when
    // aiGenerated is true, so both false and absent hide it.
    void marks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<std::optional<bool>>("ai");
        QTest::addColumn<bool>("linkMark");
        QTest::addColumn<bool>("noteMark");
        QTest::addColumn<bool>("aiMark");
        QTest::newRow("none") << QString() << QString() << std::optional<bool>() << false << false << false;
        QTest::newRow("all") << QStringLiteral("https://x") << QStringLiteral("n") << std::optional(true) << true
                             << true << true;
        QTest::newRow("ai false") << QString() << QString() << std::optional(false) << false << false << false;
    }
    void marks()
    {
        QFETCH(QString, url);
        QFETCH(QString, notes);
        QFETCH(std::optional<bool>, ai);
        QFETCH(bool, linkMark);
        QFETCH(bool, noteMark);
        QFETCH(bool, aiMark);
        Node node = plainTopic();
        node.url = url;
        node.notes = notes;
        node.aiGenerated = ai;
        const NodeDisplayState state;
        const NodeLayout layout = NodeLayout::compute(node, state.metrics(node), false);
        const NodeView view(node, state, layout);
        QCOMPARE(view.showsLinkMark(), linkMark);
        QCOMPARE(view.showsNoteMark(), noteMark);
        QCOMPARE(view.showsAIMark(), aiMark);
        if (linkMark && noteMark) {
            const QRectF box = view.boxRect();
            // Link and note marks share a 19 × 8 strip inset 4 from the right and 11 up from the
            // bottom; the AI mark is 8 × 8 centred on the top-right corner.
            QCOMPARE(view.linkAndNoteMarksRect(), QRectF(box.right() - 4 - 19, box.bottom() - 11, 19, 8));
            QCOMPARE(view.aiMarkRect(), QRectF(box.right() - 4, box.top() - 4, 8, 8));
        }
    }

    void badgeLooks_data()
    {
        QTest::addColumn<Badge>("badge");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("color");
        QTest::newRow("priority1") << Badge::priority1 << QStringLiteral("exclamationmark.3")
                                   << QStringLiteral("#E74C3C");
        QTest::newRow("priority2") << Badge::priority2 << QStringLiteral("exclamationmark.2")
                                   << QStringLiteral("#F39C12");
        QTest::newRow("priority3") << Badge::priority3 << QStringLiteral("exclamationmark")
                                   << QStringLiteral("#3498DB");
        QTest::newRow("done") << Badge::done << QStringLiteral("checkmark.circle.fill") << QStringLiteral("#27AE60");
        QTest::newRow("inProgress") << Badge::inProgress << QStringLiteral("arrow.triangle.2.circlepath")
                                    << QStringLiteral("#8E44AD");
        QTest::newRow("blocked") << Badge::blocked << QStringLiteral("xmark.octagon.fill") << QStringLiteral("#C0392B");
    }
    void badgeLooks()
    {
        QFETCH(Badge, badge);
        QFETCH(QString, symbol);
        QFETCH(QString, color);
        const BadgeLook look = BadgeLook::of(badge);
        QCOMPARE(look.symbol, symbol);
        QCOMPARE(look.color, color);
    }

    // Rows show the handle and collapse button for a selected topic with children, neither while
    // editing, and neither for a collapsed topic without children.
    void handleAndCollapseButton_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("children");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("handle");
        QTest::addColumn<bool>("collapseButton");
        QTest::newRow("plain") << false << false << false << false << false << false;
        QTest::newRow("selected") << true << false << true << false << true << true;
        QTest::newRow("selected, editing") << true << true << false << false << false << false;
        QTest::newRow("collapsed without children") << false << false << false << true << false << false;
    }
    void handleAndCollapseButton()
    {
        QFETCH(bool, selected);
        QFETCH(bool, editing);
        QFETCH(bool, children);
        QFETCH(bool, collapsed);
        QFETCH(bool, handle);
        QFETCH(bool, collapseButton);
        const Node node = plainTopic();
        NodeDisplayState state;
        state.isSelected = selected;
        state.isEditing = editing;
        state.hasChildren = children;
        state.isCollapsed = collapsed;
        const NodeLayout layout = NodeLayout::compute(node, state.metrics(node), editing);
        const NodeView view(node, state, layout);
        QCOMPARE(view.showsConnectionHandle(), handle);
        QCOMPARE(view.showsCollapseButton(), collapseButton);
        const QRectF box = view.boxRect();
        // The rects are fixed whether or not they show: the 22 × 22 handle runs from 14 inside the
        // right edge to 8 outside it, the 16 × 16 collapse button sits 4 left of the box, and the
        // 16 × 16 badge overlaps the top-left corner by 10 each way.
        QCOMPARE(view.connectionHandleRect(), QRectF(box.right() - 14, box.center().y() - 11, 22, 22));
        QCOMPARE(view.collapseButtonRect(), QRectF(box.left() - 20, box.center().y() - 8, 16, 16));
        QCOMPARE(view.badgeRect(), QRectF(box.left() - 6, box.top() - 6, 16, 16));
    }

    // A plain border uses the node's blue stroke at width 1, a selected one #007AFF at width 2,
    // and a drop target's colour overrides selection at width 3.
    void border_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<std::optional<QColor>>("dropTarget");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("width");
        QTest::newRow("plain") << false << std::optional<QColor>() << QColor(0, 0, 255) << 1;
        QTest::newRow("selected") << true << std::optional<QColor>() << QColor(0x00, 0x7A, 0xFF) << 2;
        QTest::newRow("drop target wins") << true << std::optional<QColor>(QColor(0, 255, 0)) << QColor(0, 255, 0) << 3;
    }
    // Painted at 1 px per point: the border lies inside the box, the fill within it.
    void border()
    {
        QFETCH(bool, selected);
        QFETCH(std::optional<QColor>, dropTarget);
        QFETCH(QColor, color);
        QFETCH(int, width);
        Node node = plainTopic();
        NodeDisplayState state;
        state.isSelected = selected;
        state.dropTargetColor = dropTarget;
        // Whole-pixel box edges, so the first pixel inside is all border.
        const QRectF frame = NodeView::topicFrame(node, state);
        // Moves the node right by the fraction of the frame's left edge, e.g. a left of 163.4
        // shifts by 0.6 to land on 164.
        node.position = node.position + Point(std::ceil(frame.left()) - frame.left(), 0);
        const NodeLayout layout = NodeLayout::compute(node, state.metrics(node), false);
        const NodeView view(node, state, layout);
        // The 400 × 200 canvas holds a box centred near (200, 100); white makes the shadow
        // measurable.
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The painter lives only in this scope so painting has finished before pixels are
            // read.
            QPainter painter(&image);
            view.paint(painter);
        }
        const QRectF box = view.boxRect();
        const int y = qRound(box.center().y());
        const int left = qRound(box.left());
        // The first whole pixel inside the left edge has the border colour.
        const QColor edge = image.pixelColor(left, y);
        // A tolerance of 40 per channel allows for antialiasing at the edge.
        QVERIFY2(qAbs(edge.red() - color.red()) < 40 && qAbs(edge.green() - color.green()) < 40
                && qAbs(edge.blue() - color.blue()) < 40,
            qPrintable(edge.name()));
        // Two pixels past the border width and four below the top the pixel is pure red fill, so
        // the border stays inside the box.
        QCOMPARE(image.pixelColor(left + width + 2, int(box.top()) + 4), QColor(255, 0, 0));
        // Outside the box only the faint shadow.
        QVERIFY(image.pixelColor(left - 6, y).red() > 230);
    }

    // Position and fill changes reuse the stored layout, so the count stays 1; a new title and
    // then the editing flag each force a recomputation.
    void layoutCacheRecomputesOnlyOnChange()
    {
        NodeLayoutCache cache;
        Node node = plainTopic();
        cache.layout(node, NodeMetrics(), false);
        node.position = Point(5, 5);
        node.style.fill = QStringLiteral("#00FF00");
        cache.layout(node, NodeMetrics(), false);
        QCOMPARE(cache.computedCount(), 1);
        node.title = QStringLiteral("Renamed");
        const NodeLayout &renamed = cache.layout(node, NodeMetrics(), false);
        QCOMPARE(cache.computedCount(), 2);
        QCOMPARE(renamed.titleLines, QStringList { QStringLiteral("Renamed") });
        cache.layout(node, NodeMetrics(), true);
        QCOMPARE(cache.computedCount(), 3);
    }
};

// Uses the GUI test main because the tests measure fonts and paint images.
QTEST_MAIN(TestNodeView)
#include "tst_NodeView.moc"
