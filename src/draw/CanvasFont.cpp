#include "draw/CanvasFont.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>

namespace CanvasFont {

namespace {

// At 72 dots per inch one point is one pixel, so point sizes are canvas points.
constexpr int kReferenceDpi = 72;

QFont prepared(QFont font, double size)
{
    font.setPointSizeF(size > 0 ? size : 1);
    // Unhinted outlines scale linearly, so text measured at the reference fits at every zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835); // 72 dpi after rounding
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFont system(double size, QFont::Weight weight, bool italic)
{
    QFont font = prepared(QGuiApplication::font(), size);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QString emojiFamily()
{
    return QStringLiteral("Noto Color Emoji");
}

QFont emoji(double size)
{
    QFont font = prepared(QGuiApplication::font(), size);
    font.setFamilies({ emojiFamily(), QGuiApplication::font().family() });
    return font;
}

QFontMetricsF metrics(const QFont &font)
{
    return QFontMetricsF(font, referenceDevice());
}

QFont forDevice(const QFont &font, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : kReferenceDpi;
    if (dpi <= 0 || dpi == kReferenceDpi)
        return font;
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * kReferenceDpi / dpi);
    return scaled;
}

} // namespace CanvasFont
