#pragma once

#include "draw/NodeMetrics.h"

#include "model/Node.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// Where everything inside one topic's box goes, in the box's own coordinates (top-left at 0, 0):
// the image above a row of emoji, icon and title. Measuring text and decoding the image is the
// costly part of drawing a topic, so this is computed once per change (see NodeLayoutCache).
struct NodeLayout
{
    static constexpr double kMaxImageWidth = 200;
    static constexpr double kMaxImageHeight = 140;
    static constexpr int kMaxTitleLines = 4;
    // Of each title line at most this many characters are shaped and measured, with an ellipsis
    // after a cut (the map keeps the whole text). A line of millions of characters would take
    // minutes and gigabytes to shape, and its width would overflow the text engine's
    // fixed-point range (from about 3.8 million characters).
    static constexpr qsizetype kMaxTitleLineLength = 1000;
    static constexpr double kEditorMinWidth = 80;
    static constexpr double kEditorMaxWidth = 200;

    NodeMetrics metrics;
    QSizeF boxSize;

    QImage image; // decoded, empty when the topic has none (or it does not decode)
    QRectF imageRect;

    QString emoji;
    QFont emojiFont;
    QRectF emojiRect;

    std::optional<QString> iconSymbol; // the symbol drawn for the topic's icon
    QRectF iconRect;

    QStringList titleLines; // at most four; one empty line for an empty title
    QFont titleFont;
    double titleAscent = 0;
    double titleLineSpacing = 0;
    QRectF titleRect; // also where the inline title editor goes while editing
    // The title's lines shaped once, placed from titleRect's top-left corner; none while editing.
    QList<QGlyphRun> titleGlyphs;

    static NodeLayout compute(const Node &node, const NodeMetrics &metrics, bool isEditing);
    // The box size compute() gives, without shaping the title or scaling the image (for indexing
    // many topics at once).
    static QSizeF measureBox(const Node &node, const NodeMetrics &metrics, bool isEditing);

    // The title lines a topic shows: the first kMaxTitleLines lines, each cut to
    // kMaxTitleLineLength characters. Looks at no more of the title than that.
    static QStringList displayedTitleLines(const QString &title);

    // The topic's image bytes, or an empty image when the text is not strict base64 of an image.
    static QImage decodeImage(const QString &base64);

private:
    static NodeLayout build(const Node &node, const NodeMetrics &metrics, bool isEditing, bool forDrawing);
};
