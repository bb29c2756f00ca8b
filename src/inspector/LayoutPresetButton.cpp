/*
 * Paints one automatic-layout choice as a tile and supplies the fixed list of those choices. all()
 * builds the presets once, and each button keeps its own copy of one preset. sizeHint and
 * paintEvent share the same spacing constants, so the height the hint asks for is the height the
 * painting uses: the symbol on top, then the title, then the subtitle.
 */
#include "inspector/LayoutPresetButton.h"

#include "inspector/InspectorStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// The vertical budget shared by sizeHint and paintEvent: padding above and below, a band for the
// icon, and spacing after the icon and after the title.
constexpr int verticalPadding = 6;
constexpr int iconHeight = 20;
constexpr int spacing = 2;

QFont titleFont()
{
    return UiStyle::fontOfSize(12, QFont::Medium);
}

QFont subtitleFont()
{
    return UiStyle::fontOfSize(11);
}

} // namespace

const QList<LayoutPreset> &LayoutPreset::all()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("LayoutPreset", text); };
    // A function-local static, built on the first call only, so the translated titles and
    // subtitles are fixed at that moment.
    static const QList<LayoutPreset> presets {
        { QStringLiteral("arrow.right.to.line"), tr("Tree"), tr("Horizontal"), QStringLiteral("applyTreeLayout") },
        { QStringLiteral("arrow.down.to.line"), tr("Vertical"), tr("Top-down"),
            QStringLiteral("applyVerticalTreeLayout") },
        { QStringLiteral("circle.dotted"), tr("Radial"), tr("Centered"), QStringLiteral("applyRadialLayout") },
        { QStringLiteral("arrow.left.and.right"), tr("L/R"), tr("Balanced"), QStringLiteral("applyLeftRightLayout") },
        { QStringLiteral("person.3"), tr("Org"), tr("Corporate"), QStringLiteral("applyOrgChartLayout") },
    };
    return presets;
}

LayoutPresetButton::LayoutPresetButton(const LayoutPreset &preset, QWidget *parent)
    : QAbstractButton(parent)
    , m_preset(preset)
{
    setAccessibleName(preset.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LayoutPresetButton::sizeHint() const
{
    const QFontMetrics title(titleFont());
    const QFontMetrics subtitle(subtitleFont());
    // The tile is as wide as the wider of its two texts plus 8 px: a 40 px title over a 55 px
    // subtitle gives 63.
    const int w = std::max(title.horizontalAdvance(m_preset.title), subtitle.horizontalAdvance(m_preset.subtitle));
    // 2*6 + 20 + 2*2 = 36 px of fixed space plus both font heights: with font heights of 15 and 13
    // the hint is 64 px tall.
    return { w + 8, 2 * verticalPadding + iconHeight + 2 * spacing + title.height() + subtitle.height() };
}

QSize LayoutPresetButton::minimumSizeHint() const
{
    // Only the width may shrink, down to 10 px, because paintEvent elides both texts to whatever
    // width it gets. The height never drops below the hint.
    return { 10, sizeHint().height() };
}

void LayoutPresetButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel, so the 1 px antialiased border falls on whole pixels inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath tile;
    tile.addRoundedRect(box, 6, 6);
    // The same grey at a higher alpha (60 against 26) while pressed.
    p.fillPath(tile, QColor(128, 128, 128, isDown() ? 60 : 26));
    p.setPen(QPen(QColor(128, 128, 128, 51), 1));
    p.drawPath(tile);

    const QColor text = palette().color(QPalette::ButtonText);
    double y = verticalPadding;
    // The symbol is drawn inside its 20 px band with 2 px kept free above and below, across the
    // full width.
    SymbolIcon::paint(p, m_preset.symbol, QRectF(0, y + 2, width(), iconHeight - 4), text);
    y += iconHeight + spacing;
    const QFontMetrics title(titleFont());
    p.setFont(titleFont());
    p.setPen(text);
    // Both texts are elided to the rect's width (2 px inset on each side) rather than overflowing
    // it.
    p.drawText(QRectF(2, y, width() - 4, title.height()), Qt::AlignCenter,
        title.elidedText(m_preset.title, Qt::ElideRight, width() - 4));
    y += title.height() + spacing;
    const QFontMetrics subtitle(subtitleFont());
    p.setFont(subtitleFont());
    p.setPen(UiStyle::secondaryColor(palette()));
    p.drawText(QRectF(2, y, width() - 4, subtitle.height()), Qt::AlignCenter,
        subtitle.elidedText(m_preset.subtitle, Qt::ElideRight, width() - 4));
    // The highlight ring is drawn 1 px inside the border and only while the button holds focus.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    }
}
