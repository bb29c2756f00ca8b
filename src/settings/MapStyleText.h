#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The value texts beside the "Map Style" sliders, and the numbers they show.
namespace MapStyleText {

// The stored number, or none when the stored value is not a finite number.
std::optional<double> storedNumber(const QVariant &stored);

// "6px": the radius truncated toward zero; "—" for a value that is not a finite number.
QString cornerRadius(const QVariant &stored);
// "1.0x": the scale with one decimal; "—" for a value that is not a finite number.
QString edgeThickness(const QVariant &stored);

} // namespace MapStyleText
