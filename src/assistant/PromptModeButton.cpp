/*
 * Stacks a mode tile from top to bottom: padding, a 16-pixel symbol centred across the width, a
 * 4-pixel gap, a one-line label, then padding. The selected state is set from outside through
 * setSelected and only changes the painting, giving a purple tint, a purple outline and purple
 * ink. Focus alone draws a half-strength outline.
 */
#include "assistant/PromptModeButton.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int symbolSize = 16;
constexpr int gap = 4;
constexpr int paddingY = 8;

// sizeHint and paintEvent both measure with this font, so the hint matches what is drawn whatever
// the widget's own font is.
QFont labelFont()
{
    return PanelStyle::font(10);
}

} // namespace

PromptModeButton::PromptModeButton(const QString &id, const QString &symbol, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(id)
    , m_symbol(symbol)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PromptModeButton::setSelected(bool selected)
{
    m_selected = selected;
    // Repaints because the base class does not track this state and would not redraw on its own.
    update();
}

QSize PromptModeButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // The height adds up the column, 8+16+4, the text height and 8; the width is the label plus
    // 12.
    return QSize(fm.horizontalAdvance(text()) + 12, paddingY * 2 + symbolSize + gap + fm.height());
}

QSize PromptModeButton::minimumSizeHint() const
{
    // Tiles may narrow to 40 pixels; the label is then elided to fit.
    return QSize(40, sizeHint().height());
}

void PromptModeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor purple = PanelStyle::systemPurple();
    // The inset is half the 1.5-pixel pen, so the outline is not clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    p.fillPath(
        shape, m_selected ? PanelStyle::withAlpha(purple, 0.15) : PanelStyle::withAlpha(PanelStyle::grey(), 0.08));
    if (m_selected || hasFocus()) {
        p.setPen(QPen(m_selected ? purple : PanelStyle::withAlpha(purple, 0.5), 1.5));
        p.drawPath(shape);
    }
    const QColor ink = m_selected ? purple : palette().color(QPalette::WindowText);
    SymbolIcon::paint(p, m_symbol, QRectF((width() - symbolSize) / 2.0, paddingY, symbolSize, symbolSize), ink);
    p.setFont(labelFont());
    p.setPen(ink);
    const QFontMetrics fm(labelFont());
    // Two pixels of margin on each side, so the label's width is the widget's width minus 4.
    const QRectF label(2, paddingY + symbolSize + gap, width() - 4, fm.height());
    p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(text(), Qt::ElideRight, int(label.width())));
}
