/*
 * Converts between colour texts and QColor, and picks black or white text for a background.
 * fromHex trims the text, requires six characters and reads them with scanHex, keeping the low 24
 * bits as red, green and blue. toHex truncates each channel to 0..255, taking it from QColor's
 * 16-bit values when the colour lies in range and from clamped extended floats otherwise.
 * contrastingText reads its input more strictly and falls back to the palette's window text
 * colour.
 */
#include "model/Color.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Uses Unicode classification, so any letter or digit, not only a hexadecimal one, stops the
// trimming in fromHex.
bool isLetterOrDigit(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

int hexDigitValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// Reads an unsigned hexadecimal number from the start, as a standard scanner does: an optional
// "0x"/"0X" prefix, then hexadecimal digits up to the first other character. 0 when none is read;
// saturates instead of wrapping.
quint64 scanHex(const QList<uint> &chars)
{
    qsizetype i = 0;
    // The prefix is skipped only when a hex digit follows it: "0xG" keeps i at 0, reads the '0',
    // stops at 'x' and gives 0.
    if (chars.size() > 2 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X') && hexDigitValue(chars[2]) >= 0)
        i = 2;
    quint64 value = 0;
    for (; i < chars.size(); ++i) {
        const int digit = hexDigitValue(chars[i]);
        if (digit < 0)
            break;
        // A value above max >> 4 would lose its top bits on the next shift, so it pins at the
        // maximum instead.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            value = std::numeric_limits<quint64>::max();
        else
            value = (value << 4) | quint64(digit);
    }
    return value;
}

// One channel in 0..1 as 0..255, truncated; out-of-range values clamp, non-finite ones give 0.
int channelFromUnit(double unit)
{
    if (!std::isfinite(unit))
        return 0;
    // Example: 0.5 * 255 = 127.5 truncates to 127; 1.2 gives 306, clamped to 255.
    return int(std::clamp(std::trunc(unit * 255.0), 0.0, 255.0));
}

// One 16-bit channel as 0..255, truncated exactly (no floating-point error on n/255 values).
int channelFrom16(quint16 value)
{
    // The product is at most 65535 * 255 = 16711425, which fits in 32 bits. Example: 32896 * 255 /
    // 65535 = 128.
    return int(quint32(value) * 255u / 65535u);
}

QString hexText(int r, int g, int b)
{
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor primaryTextColor()
{
    // The palette exists only in a GUI application; a plain core application gets black.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::WindowText);
    return QColor(Qt::black);
}

} // namespace

QColor Color::fromHex(const QString &text)
{
    const QList<uint> all = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = all.size();
    while (begin < end && !isLetterOrDigit(all[begin]))
        ++begin;
    while (end > begin && !isLetterOrDigit(all[end - 1]))
        --end;
    const QList<uint> core = all.mid(begin, end - begin);
    // Only the length is checked here. A six-character core such as "12zz56" still scans and stops
    // at 'z', giving 0x12, which is the colour (0, 0, 18).
    if (core.size() != 6)
        return QColor::fromRgb(128, 128, 128);
    const quint64 v = scanHex(core);
    return QColor::fromRgb(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255));
}

QString Color::toHex(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("#808080");
    int r = 0, g = 0, b = 0;
    const QColor extended = color.toExtendedRgb();
    const auto inUnitRange = [](float v) { return v >= 0.0f && v <= 1.0f; };
    // The 16-bit path is used only when all three components lie in 0..1, because there the
    // integer division is exact.
    if (!inUnitRange(extended.redF()) || !inUnitRange(extended.greenF()) || !inUnitRange(extended.blueF())) {
        // Extended components may lie outside 0..1 or be non-finite: clamp them.
        r = channelFromUnit(extended.redF());
        g = channelFromUnit(extended.greenF());
        b = channelFromUnit(extended.blueF());
    } else {
        const QRgba64 rgb = color.toRgb().rgba64();
        r = channelFrom16(rgb.red());
        g = channelFrom16(rgb.green());
        b = channelFrom16(rgb.blue());
    }
    return hexText(r, g, b);
}

QString Color::toHex(double red, double green, double blue)
{
    return hexText(channelFromUnit(red), channelFromUnit(green), channelFromUnit(blue));
}

QColor Color::contrastingText(const QString &background)
{
    // Unlike fromHex, only whitespace and a single leading '#' are removed, and every remaining
    // character must be a hex digit.
    QString hex = background.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    if (hex.size() != 6)
        return primaryTextColor();
    quint32 v = 0;
    for (const QChar c : std::as_const(hex)) {
        const int digit = hexDigitValue(c.unicode());
        if (digit < 0)
            return primaryTextColor();
        v = (v << 4) | quint32(digit);
    }
    const double r = double((v >> 16) & 255);
    const double g = double((v >> 8) & 255);
    const double b = double(v & 255);
    // Gamma-encoded values as written, in this order; the threshold is strict.
    const double brightness = b / 255.0 * 0.0722 + (r / 255.0 * 0.2126 + g / 255.0 * 0.7152);
    return brightness > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}
