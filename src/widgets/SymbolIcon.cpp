/*
 * Draws named symbols through SymbolPainter in three forms: straight onto a painter with any
 * brush, as a pixmap at the application's device pixel ratio, and as a QIcon. The icon's engine
 * draws at whatever size is requested, capped by the symbol's own size. Its pixmap and paint share
 * the cap from actualSize.
 */
#include "widgets/SymbolIcon.h"

#include "draw/SymbolPainter.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

constexpr double disabledOpacity = 0.35;

// Draws a symbol at whatever size a widget asks for, up to its own size.
class SymbolIconEngine : public QIconEngine
{
public:
    SymbolIconEngine(const QString &symbol, const QColor &color, int size, bool bold)
        : m_symbol(symbol)
        , m_color(color)
        , m_size(size)
        , m_bold(bold)
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A size of zero or less means no cap. With m_size 16, a request of 32×24 gives 16×16.
        return m_size > 0 ? size.boundedTo(QSize(m_size, m_size)) : size;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize side = actualSize(rect.size(), mode, state);
        // Centres the capped size on rect's centre. QRect's centre rounds down, so a 16×16 box in
        // a 24×24 rect at the origin starts at (3,3).
        const QRect box(rect.center() - QPoint(side.width() / 2, side.height() / 2), side);
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(painter->opacity() * disabledOpacity);
        painter->setRenderHint(QPainter::Antialiasing);
        SymbolPainter::paint(*painter, m_symbol, box, color(), m_bold);
        painter->restore();
    }

    // size is in device pixels: a widget asks for its icon size times the screen's density.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QSize pixels = size;
        if (m_size > 0) {
            const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
            // The cap is scaled to device pixels and rounded up: size 16 at ratio 1.5 allows up to
            // 24 pixels.
            const int largest = int(std::ceil(m_size * ratio));
            pixels = size.boundedTo(QSize(largest, largest));
        }
        QPixmap out(pixels);
        out.fill(Qt::transparent);
        QPainter p(&out);
        paint(&p, QRect(QPoint(0, 0), pixels), mode, state);
        return out;
    }

    QIconEngine *clone() const override { return new SymbolIconEngine(m_symbol, m_color, m_size, m_bold); }
    QString key() const override { return QStringLiteral("corvanta-symbol"); }

private:
    // Looked up at each paint, so an icon with no valid colour follows the application palette's
    // text colour.
    QColor color() const { return m_color.isValid() ? m_color : QApplication::palette().color(QPalette::WindowText); }

    QString m_symbol;
    QColor m_color;
    int m_size;
    bool m_bold;
};

} // namespace

namespace SymbolIcon {

void paint(QPainter &painter, const QString &symbol, const QRectF &box, const QBrush &brush, bool bold)
{
    if (brush.style() == Qt::SolidPattern) {
        SymbolPainter::paint(painter, symbol, box, brush.color(), bold);
        return;
    }
    const double side = std::min(box.width(), box.height());
    if (!(side > 0))
        return;
    // A gradient: the symbol's coverage at device pixels, filled with the brush where it is drawn.
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // The device transform's horizontal scale, at least 1, gives the mask enough pixels. The clamp
    // to 1..1024 keeps a huge box from allocating a huge image.
    const double scale = std::max(1.0, std::abs(painter.deviceTransform().m11()));
    const int pixels = std::clamp(int(std::ceil(side * scale)), 1, 1024);
    QImage tinted(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolPainter::paint(p, symbol, QRectF(0, 0, pixels, pixels), Qt::black, bold);
        // SourceIn keeps the brush only where the black symbol left coverage. The scale and
        // translate map the brush, given in box coordinates, onto the image.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.scale(pixels / side, pixels / side);
        p.translate(-square.topLeft());
        p.fillRect(square, brush);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, tinted);
    painter.restore();
}

QPixmap pixmap(const QString &symbol, const QColor &color, int size, bool bold)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds size × ratio device pixels but reports size logical pixels, so painting
    // below uses logical coordinates.
    QPixmap out(QSize(size, size) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    SymbolPainter::paint(p, symbol, QRectF(0, 0, size, size), color, bold);
    return out;
}

QIcon icon(const QString &symbol, const QColor &color, int size, bool bold)
{
    return QIcon(new SymbolIconEngine(symbol, color, size, bold));
}

} // namespace SymbolIcon
