#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;

// Fonts sized in canvas points, whatever the resolution of the device drawn on: text is measured
// once at a fixed reference and drawn at the same size on screens, bitmaps and PDF pages.
namespace CanvasFont {

// The system font at size canvas points, with weight and slant.
QFont system(double size, QFont::Weight weight = QFont::Normal, bool italic = false);
// The colour-emoji font at size canvas points, falling back to the system font for other text.
QFont emoji(double size);
// The family of the colour-emoji font that the canvas, the pictures and the widgets draw emoji in.
QString emojiFamily();
// Metrics in canvas points.
QFontMetricsF metrics(const QFont &font);
// The device text is measured and shaped for: 72 dots per inch, so one pixel is one canvas point.
const QPaintDevice *referenceDevice();
// The font to set on a painter drawing on device so that it shows at the intended canvas size.
QFont forDevice(const QFont &font, const QPaintDevice *device);

} // namespace CanvasFont
