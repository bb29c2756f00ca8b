/*
 * Draws the breadcrumb bar and turns clicks on it into navigation. Whenever the selection, the map
 * or the presentation state changes, or the bar is resized, refresh rebuilds m_path. It asks
 * BreadcrumbPath for no more crumbs than mostCrumbs allows, then lets leaveOutToFit fold crumbs
 * into a gap until the titles fit. Painting, clicks and hover each recompute the same
 * BreadcrumbLayout from m_path and the current size, so what is drawn and what is hit agree.
 */
#include "panels/BreadcrumbBar.h"

#include "editor/MindMapViewModel.h"
#include "panels/TopicNavigation.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Room around the counter text inside its pill: the width gains 2 × 6 points and the height 2 × 2.
constexpr double counterHorizontalInset = 6;
constexpr double counterVerticalInset = 2;

} // namespace

BreadcrumbBar::BreadcrumbBar(MindMapViewModel &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    // Without tracking, mouseMoveEvent arrives only while a button is held, and the cursor would
    // not change over crumbs.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every change that can alter the path, a title or the counter triggers refresh.
    for (auto signal : { &MindMapViewModel::selectedNodeIDsChanged, &MindMapViewModel::mindMapChanged,
             &MindMapViewModel::isPresentationModeChanged, &MindMapViewModel::presentationNodeIndexChanged })
        connect(&editor, signal, this, &BreadcrumbBar::refresh);
    // Builds the first path at once, and hides the bar if nothing is selected yet.
    refresh();
}

QFont BreadcrumbBar::crumbFont(bool last)
{
    // The last crumb is drawn demibold. Both refresh and currentLayout measure with this same
    // font, so their widths agree.
    return PanelStyle::font(11, last ? QFont::DemiBold : QFont::Normal);
}

QFont BreadcrumbBar::counterFont()
{
    return PanelStyle::font(10);
}

QString BreadcrumbBar::counterText() const
{
    if (!m_editor.isPresentationMode())
        return {};
    // The index is zero-based: index 4 in a map of 12 topics shows "5/12".
    return tr("%1/%2").arg(m_editor.presentationNodeIndex() + 1).arg(m_editor.mindMap().nodes.size());
}

QSize BreadcrumbBar::sizeHint() const
{
    // Tall enough for a crumb line or for the counter pill with its insets, whichever is taller.
    // The width 200 is only a hint, since the policy expands.
    const double text = std::max(
        QFontMetricsF(crumbFont(true)).height(), QFontMetricsF(counterFont()).height() + 2 * counterVerticalInset);
    return QSize(200, qCeil(text + 2 * BreadcrumbLayout::verticalInset));
}

double BreadcrumbBar::counterWidth() const
{
    const QString counter = counterText();
    return counter.isEmpty() ? 0 : QFontMetricsF(counterFont()).horizontalAdvance(counter) + 2 * counterHorizontalInset;
}

void BreadcrumbBar::refresh()
{
    // Only as many crumbs as the bar can show are read and measured, however deep the topic;
    // of those, the ones nearest the root give way until the rest show whole.
    const double counter = counterWidth();
    // The room left for crumbs and chevrons: the bar less both insets, and, while presenting, less
    // the counter and its spacing.
    const double room = width() - 2 * BreadcrumbLayout::horizontalInset
        - (counter > 0 ? counter + BreadcrumbLayout::spacing : 0);
    m_path = BreadcrumbLayout::leaveOutToFit(
        BreadcrumbPath::shortened(m_editor, BreadcrumbLayout::mostCrumbs(counter, width())),
        [](const Crumb &crumb, bool last) { return QFontMetricsF(crumbFont(last)).horizontalAdvance(crumb.title); },
        room);
    // An empty path, when nothing is selected, hides the bar, so it takes no clicks.
    setVisible(!m_path.isEmpty());
    update();
}

void BreadcrumbBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

BreadcrumbLayout BreadcrumbBar::currentLayout() const
{
    QList<double> widths;
    for (qsizetype i = 0; i < m_path.size(); ++i)
        widths.append(QFontMetricsF(crumbFont(i + 1 == m_path.size())).horizontalAdvance(m_path.at(i).title));
    // Widths come from the same fonts as in refresh, so the boxes match the path chosen there.
    return BreadcrumbLayout::of(widths, counterWidth(), width(), height() - 2 * BreadcrumbLayout::verticalInset);
}

void BreadcrumbBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A translucent strip standing in for the system's thin material.
    p.fillRect(rect(), PanelStyle::withAlpha(palette().color(QPalette::Window), 0.82));
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), PanelStyle::withAlpha(PanelStyle::grey(), 0.3));

    const BreadcrumbLayout layout = currentLayout();
    const QColor secondary = PanelStyle::secondary(palette());
    for (const QRectF &chevron : layout.chevrons)
        SymbolIcon::paint(p, QStringLiteral("chevron.right"), chevron, secondary);
    for (qsizetype i = 0; i < m_path.size(); ++i) {
        const bool last = i + 1 == m_path.size();
        const QFont font = crumbFont(last);
        const QRectF box = layout.crumbs.at(i);
        p.setFont(font);
        p.setPen(last ? PanelStyle::primary(palette()) : secondary);
        // Elides only where fitWidths cut the box below the title's natural width. The half point
        // of slack keeps a title whose box equals its measured width from being elided by
        // rounding.
        const QString title = QFontMetricsF(font).elidedText(m_path.at(i).title, Qt::ElideRight, box.width() + 0.5);
        // Not clipped to the box: hinted glyphs on some screens run a pixel or two past the
        // measured width, which would cut the last letter off.
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, title);
    }
    if (!layout.counter.isEmpty()) {
        QPainterPath pill;
        pill.addRoundedRect(layout.counter, 4, 4);
        p.fillPath(pill, PanelStyle::withAlpha(PanelStyle::grey(), 0.15));
        p.setFont(counterFont());
        p.setPen(secondary);
        p.drawText(layout.counter, Qt::AlignCenter | Qt::TextSingleLine, counterText());
    }
}

void BreadcrumbBar::mousePressEvent(QMouseEvent *event)
{
    const BreadcrumbLayout layout = currentLayout();
    for (qsizetype i = 0; i < layout.crumbs.size() && i < m_path.size(); ++i) {
        // The hit area reaches 2 points past each side and the vertical inset above and below, so
        // the bar's full height counts.
        if (layout.crumbs.at(i)
                .adjusted(-2, -BreadcrumbLayout::verticalInset, 2, BreadcrumbLayout::verticalInset)
                .contains(event->position())) {
            // A gap's id is the deepest topic it stands for, so a click on the ellipsis goes
            // there.
            TopicNavigation::goTo(m_editor, m_path.at(i).id);
            event->accept();
            return;
        }
    }
    event->accept(); // the bar is drawn here: a click on it is not a click on the canvas
}

void BreadcrumbBar::mouseMoveEvent(QMouseEvent *event)
{
    const BreadcrumbLayout layout = currentLayout();
    // Hover tests the exact crumb boxes, without the widened area that mousePressEvent uses.
    const bool overCrumb = std::any_of(
        layout.crumbs.cbegin(), layout.crumbs.cend(), [&](const QRectF &r) { return r.contains(event->position()); });
    setCursor(overCrumb ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
