#include "settings/MapStyleText.h"

#include <cmath>
#include <cstdio>

namespace MapStyleText {

namespace {

const QString noValue = QString(QChar(0x2014));

} // namespace

std::optional<double> storedNumber(const QVariant &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString cornerRadius(const QVariant &stored)
{
    const std::optional<double> value = storedNumber(stored);
    if (!value)
        return noValue;
    // Adding zero turns the -0 of a small negative value into 0.
    return QString::number(std::trunc(*value) + 0.0, 'f', 0) + QStringLiteral("px");
}

QString edgeThickness(const QVariant &stored)
{
    const std::optional<double> value = storedNumber(stored);
    if (!value)
        return noValue;
    // The C library's formatting, which rounds an exact half to even (1.25 reads 1.2).
    char text[400];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return QString::fromLatin1(text) + QStringLiteral("x");
}

} // namespace MapStyleText
