#pragma once

#include "model/NodeStyle.h"

#include <QList>
#include <QString>

#include <optional>

// A named set of three topic colours offered as a swatch.
struct StylePreset
{
    QString name;
    QString fill;
    QString stroke;
    QString textColor;
};

// The fourteen fixed presets of the quick-style grids, and what applying one does to a style.
namespace StylePresets {

// In grid order, row by row, seven to a row.
const QList<StylePreset> &all();

// The style with the preset's three colours; shape, icon size, bold, italic and gradient kept.
NodeStyle applied(const NodeStyle &style, const StylePreset &preset);

// The preset the style wears: the one whose fill and stroke equal the style's exactly
// (case-sensitive; the text colour is not compared). No two presets share a fill.
std::optional<qsizetype> worn(const NodeStyle &style);

} // namespace StylePresets
