/*
 * Each call returns a new fixed RGB colour, independent of the palette or appearance.
 */
#include "settings/SettingsStyle.h"

namespace SettingsStyle {

QColor red()
{
    return QColor(225, 50, 45);
}

QColor orange()
{
    return QColor(230, 126, 34);
}

} // namespace SettingsStyle
