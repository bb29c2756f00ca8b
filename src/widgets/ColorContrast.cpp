/*
 * Computes sRGB relative luminance and contrast ratios, and picks a mark colour. standingOut calls
 * ratio, which first composites the colour over the background with over, then compares the two
 * luminances; luminance linearises each channel with linear before weighting it.
 */
#include "widgets/ColorContrast.h"

#include <QtMath>

#include <algorithm>

namespace ColorContrast {

namespace {

double linear(double channel)
{
    // Undoes the sRGB transfer curve: 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214, while values at or
    // below 0.04045 follow the straight segment.
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor over(const QColor &color, const QColor &below)
{
    const QColor top = color.toRgb();
    const QColor base = below.toRgb();
    const double a = top.alphaF();
    const auto mix = [a](double up, double down) { return up * a + down * (1 - a); };
    return QColor::fromRgbF(float(mix(top.redF(), base.redF())), float(mix(top.greenF(), base.greenF())),
        float(mix(top.blueF(), base.blueF())));
}

double ratio(const QColor &color, const QColor &background)
{
    const double a = luminance(over(color, background));
    const double b = luminance(background);
    // The 0.05 on each side keeps black on black at 1 rather than dividing by zero; white on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor standingOut(const QColor &preferred, const QColor &background)
{
    if (ratio(preferred, background) >= minimumForMarks)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

} // namespace ColorContrast
