/*
 * Paints one symbol over the widget's whole fixed square in the stored colour, with antialiasing;
 * setColor repaints it, and the symbol and size stay as constructed.
 */
#include "assistant/AISymbolView.h"

#include "widgets/SymbolIcon.h"

#include <QPainter>

AISymbolView::AISymbolView(const QString &symbol, int size, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(size, size);
}

void AISymbolView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void AISymbolView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    SymbolIcon::paint(p, m_symbol, QRectF(rect()), m_color);
}
