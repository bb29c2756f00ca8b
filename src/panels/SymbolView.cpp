/*
 * Draws a system symbol at a fixed size, filled with a brush computed from its box each time it
 * paints. The colour constructor delegates to the brush constructor with a constant brush. The two
 * static factories return gradient brush makers that stretch across whatever box they are given.
 */
#include "panels/SymbolView.h"

#include "widgets/SymbolIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

SymbolView::SymbolView(const QString &symbol, double size, BrushFor brush, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_size(size)
    , m_brush(std::move(brush))
{
    // The widget is fixed to its size hint; m_size is already set by the initialiser list when
    // this runs.
    setFixedSize(sizeHint());
}

SymbolView::SymbolView(const QString &symbol, double size, const QColor &color, QWidget *parent)
    : SymbolView(
        symbol, size, [color](const QRectF &) { return QBrush(color); }, parent)
{
}

SymbolView::BrushFor SymbolView::diagonalGradient(const QColor &from, const QColor &to)
{
    return [from, to](const QRectF &box) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        return QBrush(g);
    };
}

SymbolView::BrushFor SymbolView::gradientOf(const QColor &color)
{
    return [color](const QRectF &box) {
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        // Top is 25% lighter than the colour, easing down to the plain colour at the bottom.
        g.setColorAt(0, color.lighter(125));
        g.setColorAt(1, color);
        return QBrush(g);
    };
}

QSize SymbolView::sizeHint() const
{
    // Leaves 10% room around the symbol, rounded up; e.g. size 40 gives a 44 by 44 widget.
    const int side = qCeil(m_size * 1.1);
    return QSize(side, side);
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    SymbolIcon::paint(p, m_symbol, box, m_brush(box));
}
