/*
 * Draws one tab of the sidebar's tab bar as an icon stacked over a caption, centred in the button.
 * The active flag comes from outside through setActive and changes both the background and the ink
 * colour. The focus outline is drawn only while the button has keyboard focus, which it can get
 * only by tabbing.
 */
#include "panels/SidebarTabButton.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Point sizes of the icon and the caption font; the caption size also feeds the size hint, so the
// two stay in step.
constexpr double symbolSize = 13;
constexpr double captionSize = 9;
constexpr double spacing = 3;
constexpr double cornerRadius = 6;

} // namespace

SidebarTabButton::SidebarTabButton(SidebarTab tab, QWidget *parent)
    : QAbstractButton(parent)
    , m_tab(tab)
{
    setText(SidebarTabs::title(tab));
    setToolTip(SidebarTabs::title(tab));
    // Only the Tab key gives focus; a mouse click does not, so clicking a tab leaves no focus
    // outline behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SidebarTabButton::setActive(bool active)
{
    // An unchanged state returns early, so no repaint is scheduled.
    if (m_active == active)
        return;
    m_active = active;
    update();
}

QSize SidebarTabButton::sizeHint() const
{
    const QFontMetricsF caption(PanelStyle::font(captionSize));
    // Width is the caption's advance plus 8, rounded up; height is a fixed 32.
    return QSize(qCeil(caption.horizontalAdvance(text())) + 8, 32);
}

void SidebarTabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded shape is used as the active background and the focus outline.
    const QRectF frame = rect();
    QPainterPath clip;
    clip.addRoundedRect(frame, cornerRadius, cornerRadius);
    const QColor accent = PanelStyle::accent(palette());
    if (m_active)
        p.fillPath(clip, PanelStyle::withAlpha(accent, 0.1));
    if (hasFocus())
        p.strokePath(clip, QPen(PanelStyle::withAlpha(accent, 0.5), 1));

    const QColor ink = m_active ? accent : PanelStyle::secondary(palette());
    const QFont font = PanelStyle::font(captionSize);
    const QFontMetricsF metrics(font);
    const double contentHeight = symbolSize + spacing + metrics.height();
    const double top = frame.center().y() - contentHeight / 2;
    SymbolIcon::paint(
        p, SidebarTabs::icon(m_tab), QRectF(frame.center().x() - symbolSize / 2, top, symbolSize, symbolSize), ink);
    p.setFont(font);
    p.setPen(ink);
    // The caption spans the full width and is centred, drawn on one line directly under the icon.
    p.drawText(QRectF(frame.left(), top + symbolSize + spacing, frame.width(), metrics.height()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}
