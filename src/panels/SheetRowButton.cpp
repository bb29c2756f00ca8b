/*
 * Draws a full-width sheet row button, painting its background, focus ring, leading symbol, title
 * and subtitle, and trailing chevron. The title is kept as the button's text, while the symbol and
 * subtitle are stored on the button. Both sizeHint and paintEvent get the two text lines' fonts
 * and spacing from the same TitleSubtitle helper, so the row's height always matches what is
 * drawn. The background tint changes with the pressed and hover states, and the outline appears
 * only while the button has keyboard focus.
 */
#include "panels/SheetRowButton.h"

#include "panels/TitleSubtitle.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Inset on all four sides between the rounded background and the content.
constexpr double padding = 10;
// Width reserved for the symbol column; the symbol is centred in it, so it is wider than the
// symbol itself.
constexpr double symbolFrame = 28;
constexpr double symbolSize = 18;
constexpr double spacing = 12;

// The title and subtitle fonts with 2 points between the lines; built anew on each call so the
// size hint and the painting agree.
TitleSubtitle lines()
{
    return { PanelStyle::font(13, QFont::Medium), PanelStyle::callout(), 2 };
}

} // namespace

SheetRowButton::SheetRowButton(const QString &symbol, const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_subtitle(subtitle)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

QSize SheetRowButton::sizeHint() const
{
    // Height is the two text lines plus top and bottom padding, rounded up; the width of 380 is
    // only a preference, since the horizontal policy is Expanding.
    return QSize(380, qCeil(lines().height() + 2 * padding));
}

void SheetRowButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    // Pressed beats hover: the grey alpha is 0.16 while held down, 0.1 under the mouse and 0.06
    // otherwise.
    const double tint = isDown() ? 0.16 : (underMouse() ? 0.1 : 0.06);
    p.fillPath(shape, PanelStyle::withAlpha(PanelStyle::grey(), tint));
    if (hasFocus())
        p.strokePath(shape, QPen(PanelStyle::withAlpha(PanelStyle::accent(palette()), 0.6), 1.5));

    const QRectF content = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    // The 18-point symbol is inset (28 - 18) / 2 = 5 points into its frame and centred vertically
    // on the content.
    const QRectF symbol(
        content.left() + (symbolFrame - symbolSize) / 2, content.center().y() - symbolSize / 2, symbolSize, symbolSize);
    SymbolIcon::paint(p, m_symbol, symbol, PanelStyle::systemBlue());

    const double chevron = 10;
    SymbolIcon::paint(p, QStringLiteral("chevron.right"),
        QRectF(content.right() - chevron, content.center().y() - chevron / 2, chevron, chevron),
        PanelStyle::secondary(palette()));

    // The text runs from 12 points past the symbol frame to 12 points before the chevron, so a
    // long title is elided before it reaches the chevron.
    lines().paint(p, content.left() + symbolFrame + spacing, content.right() - chevron - spacing, content.center().y(),
        text(), PanelStyle::primary(palette()), m_subtitle, PanelStyle::secondary(palette()));
}
