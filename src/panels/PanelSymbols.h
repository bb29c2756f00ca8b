#pragma once

#include "canvas/SymbolIcon.h"

// The navigation panels' former name for painting a symbol, kept for the callers that still use
// it (the chat views); new code calls SymbolIcon, which draws the same.
namespace PanelSymbols {

inline void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QBrush &brush)
{
    SymbolIcon::paint(painter, symbolName, box, brush);
}

} // namespace PanelSymbols
