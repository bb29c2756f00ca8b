/*
 * Works out where a topic's image, emoji, icon and title sit inside its box, and how large the box
 * is. build does the work: it measures the emoji, icon and title into one row with placeRow, fits
 * the image above that row, then centres both inside the padded content area. The compute
 * overloads also shape the title into glyph runs and fetch the picture from TopicImages.
 * measureBox passes no decoding, so it only measures. Titles are cut by displayedTitleLines before
 * any measuring, so even a huge title costs a bounded amount of work.
 */
#include "draw/NodeLayout.h"

#include "draw/CanvasFont.h"
#include "draw/TopicImages.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>

namespace {

// Gaps in points: kColumnSpacing lies between the image and the row below it, and kRowSpacing
// between neighbouring row items.
constexpr double kColumnSpacing = 4;
constexpr double kRowSpacing = 6;

// Scales the size uniformly until it meets the tighter bound, upward as well as down, and gives an
// empty size for an empty one. For example, 400 x 100 into 200 x 140 takes scale min(0.5, 1.4) =
// 0.5 and gives 200 x 50, while 50 x 50 grows to 140 x 140.
QSizeF fitted(QSizeF size, double maxWidth, double maxHeight)
{
    if (size.isEmpty())
        return {};
    const double scale = std::min(maxWidth / size.width(), maxHeight / size.height());
    return size * scale;
}

// Lays the row's items side by side, each centred on the row's height; returns the row's size.
QSizeF placeRow(QList<QRectF *> items, QList<QSizeF> sizes)
{
    // items and sizes are parallel lists, and rects are written through the pointers relative to
    // the row's own origin. For example, sizes 20 x 17 and 60 x 18 give a row of 86 x 18, with the
    // first rect at y 0.5 and the second at x 26.
    double height = 0;
    double width = 0;
    for (const QSizeF &s : sizes) {
        height = std::max(height, s.height());
        width += s.width();
    }
    width += kRowSpacing * std::max<qsizetype>(0, sizes.size() - 1);
    double x = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        *items[i] = QRectF(x, (height - sizes[i].height()) / 2, sizes[i].width(), sizes[i].height());
        x += sizes[i].width() + kRowSpacing;
    }
    return { width, height };
}

// Shapes one line as drawText would, with its baseline at baseline below the origin.
QList<QGlyphRun> shapedLine(const QString &line, const QFont &font, double baseline)
{
    // The reference device and the application's layout direction make measurement match drawing.
    // NoWrap keeps the whole line on one QTextLine.
    QTextLayout layout(line, font, CanvasFont::referenceDevice());
    QTextOption option;
    option.setTextDirection(QGuiApplication::layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) {
        layout.endLayout();
        return {};
    }
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
    QList<QGlyphRun> runs = textLine.glyphRuns();
    // With the line placed at 0, 0, its baseline sits at its ascent. This shift moves it to
    // baseline: for example, with ascent 14, a second line's baseline of 32 shifts every glyph
    // down by 18.
    const QPointF shift(0, baseline - textLine.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p += shift;
        run.setPositions(positions);
    }
    return runs;
}

// At most maxLength characters of text, never ending inside a surrogate pair, with an
// ellipsis when something was cut.
QString displayedPrefix(QStringView text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text.toString();
    qsizetype length = maxLength;
    // Dropping a trailing high surrogate keeps its low half from being left alone, so such a cut
    // keeps maxLength - 1 units before the ellipsis.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.first(length).toString() + QChar(0x2026);
}

} // namespace

// Stops after kMaxTitleLines pieces, so nothing past the fourth line break is scanned. An empty
// title gives one empty line, and a trailing line break adds an empty last line.
QStringList NodeLayout::displayedTitleLines(const QString &title)
{
    QStringList lines;
    const QStringView text(title);
    qsizetype start = 0;
    while (lines.size() < kMaxTitleLines) {
        const qsizetype end = text.indexOf(u'\n', start);
        lines.append(displayedPrefix(text.sliced(start, (end < 0 ? text.size() : end) - start), kMaxTitleLineLength));
        if (end < 0)
            break;
        start = end + 1;
    }
    return lines;
}

NodeLayout NodeLayout::compute(const Node &node, const NodeMetrics &metrics, bool isEditing)
{
    // A default ImageDecoding still counts as drawing: the title is shaped and the picture
    // fetched.
    return build(node, metrics, isEditing, ImageDecoding());
}

NodeLayout NodeLayout::compute(
    const Node &node, const NodeMetrics &metrics, bool isEditing, const ImageDecoding &decoding)
{
    return build(node, metrics, isEditing, decoding);
}

QSizeF NodeLayout::measureBox(const Node &node, const NodeMetrics &metrics, bool isEditing)
{
    // With no decoding, build shapes nothing and fetches no picture; the image keeps the size its
    // header gives.
    return build(node, metrics, isEditing, std::nullopt).boxSize;
}

NodeLayout NodeLayout::build(
    const Node &node, const NodeMetrics &metrics, bool isEditing, const std::optional<ImageDecoding> &drawing)
{
    const bool forDrawing = drawing.has_value();
    NodeLayout layout;
    layout.metrics = metrics;

    QList<QRectF *> rowItems;
    QList<QSizeF> rowSizes;

    // An empty emoji string takes no slot in the row.
    if (node.emoji && !node.emoji->isEmpty()) {
        layout.emoji = *node.emoji;
        layout.emojiFont = CanvasFont::emoji(metrics.emojiSize);
        const QFontMetricsF fm = CanvasFont::metrics(layout.emojiFont);
        rowItems << &layout.emojiRect;
        rowSizes << QSizeF(fm.horizontalAdvance(layout.emoji), fm.height());
    }
    if (node.icon) {
        // An embedded icon is drawn as the photo symbol, and any other icon by its own value.
        layout.iconSymbol = node.icon->type == IconRef::IconType::embedded ? QStringLiteral("photo") : node.icon->value;
        rowItems << &layout.iconRect;
        rowSizes << QSizeF(metrics.iconSize, metrics.iconSize);
    }

    // The title is set upright while editing, even for an italic topic.
    layout.titleFont = CanvasFont::system(metrics.titleSize, metrics.weight, node.style.italic && !isEditing);
    const QFontMetricsF fm = CanvasFont::metrics(layout.titleFont);
    layout.titleAscent = fm.ascent();
    layout.titleLineSpacing = fm.lineSpacing();
    layout.titleLines = displayedTitleLines(node.title);
    QSizeF titleSize;
    // While editing, the title slot is one line tall and as wide as the first kMaxTitleLineLength
    // characters, clamped to 80 through 200. A natural width of 250 therefore becomes 200.
    if (isEditing) {
        const double natural = fm.horizontalAdvance(displayedPrefix(node.title, kMaxTitleLineLength));
        titleSize = QSizeF(std::clamp(natural, kEditorMinWidth, kEditorMaxWidth), fm.height());
    } else {
        double width = 0;
        for (const QString &line : std::as_const(layout.titleLines))
            width = std::max(width, fm.horizontalAdvance(line));
        // One line's height plus one line spacing for each further line: three lines of height 18
        // and spacing 20 give 58.
        titleSize = QSizeF(width, fm.height() + (layout.titleLines.size() - 1) * fm.lineSpacing());
        double baseline = layout.titleAscent;
        // When only measuring, the loop runs over an empty list, so no glyphs are shaped.
        for (const QString &line : forDrawing ? std::as_const(layout.titleLines) : QStringList()) {
            layout.titleGlyphs += shapedLine(line, layout.titleFont, baseline);
            if (const double lineWidth = fm.horizontalAdvance(line); lineWidth > 0)
                layout.titleBars += QRectF(0, baseline - fm.xHeight(), lineWidth, fm.xHeight());
            baseline += layout.titleLineSpacing;
        }
    }
    rowItems << &layout.titleRect;
    rowSizes << titleSize;
    const QSizeF row = placeRow(rowItems, rowSizes);

    QSizeF imageSize;
    if (node.imageData) {
        const QSize pixels = TopicImages::shared().size(*node.imageData);
        imageSize = fitted(pixels, kMaxImageWidth, kMaxImageHeight);
        if (!imageSize.isEmpty() && drawing) {
            // The wanted size is the fitted size in device pixels, at least 1 x 1. For example,
            // 200 x 50 at a pixel ratio of 2 asks for 400 x 100.
            const QSize wanted = (imageSize * drawing->pixelRatio).toSize().expandedTo(QSize(1, 1));
            // In the background, pictureIfReady may give a null image and set awaitingPicture,
            // leaving the room reserved.
            if (drawing->inBackground)
                layout.image = TopicImages::shared().pictureIfReady(*node.imageData, wanted, &layout.awaitingPicture);
            else
                layout.image = TopicImages::shared().picture(*node.imageData, wanted);
            // A picture its header promised whose decode was just refused keeps no room, as one
            // its header refuses (in the background the picture's topics are laid out anew).
            if (layout.image.isNull() && !layout.awaitingPicture
                && TopicImages::shared().size(*node.imageData).isEmpty())
                imageSize = QSizeF();
        }
    }

    // Example with padding 12 and 8: an image of 200 x 50 over a row of 86 x 18 gives content of
    // 200 x 72 (50 + 4 + 18) and a box of 224 x 88. The row starts at (69, 62).
    const double contentWidth = std::max(row.width(), imageSize.width());
    const double rowTop = imageSize.isEmpty() ? 0 : imageSize.height() + kColumnSpacing;
    const double contentHeight = rowTop + row.height();
    const QPointF origin(metrics.horizontalPadding, metrics.verticalPadding);
    if (!imageSize.isEmpty())
        layout.imageRect = QRectF(origin + QPointF((contentWidth - imageSize.width()) / 2, 0), imageSize);
    const QPointF rowOrigin = origin + QPointF((contentWidth - row.width()) / 2, rowTop);
    // Moves the rects placeRow set from row coordinates into box coordinates. Rects of parts the
    // topic lacks stay empty.
    for (QRectF *item : rowItems)
        item->translate(rowOrigin);
    layout.boxSize = QSizeF(contentWidth + 2 * metrics.horizontalPadding, contentHeight + 2 * metrics.verticalPadding);
    return layout;
}
