/*
 * Renders a named symbol into a transparent square pixmap at the screen's pixel ratio through
 * SymbolPainter, and icon wraps that pixmap.
 */
#include "SymbolIcon.h"

#include "canvas/draw/SymbolPainter.h"

#include <QGuiApplication>
#include <QPainter>

namespace SymbolIcon {

QPixmap pixmap(const QString &symbol, const QColor &color, int size, bool bold)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // With a ratio of 2, size 16 gives a 32 by 32 pixmap that still lays out as 16.
    QPixmap out(QSize(size, size) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    SymbolPainter::paint(p, symbol, QRectF(0, 0, size, size), color, bold);
    return out;
}

QIcon icon(const QString &symbol, const QColor &color, int size, bool bold)
{
    return QIcon(pixmap(symbol, color, size, bold));
}

} // namespace SymbolIcon
