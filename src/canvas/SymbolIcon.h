#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Symbols by their stored names as pictures for labels and buttons of the canvas's overlays.
namespace SymbolIcon {

QPixmap pixmap(const QString &symbol, const QColor &color, int size, bool bold = false);
QIcon icon(const QString &symbol, const QColor &color, int size, bool bold = false);

} // namespace SymbolIcon
