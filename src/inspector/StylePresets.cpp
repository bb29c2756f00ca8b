/*
 * Holds the fixed quick-style presets as one static list of name, fill, stroke and text colour,
 * and maps between presets and a node style. applied copies a preset's three colours onto a style;
 * worn finds the first preset whose fill and stroke match a style's. An index into all() is what
 * the grid reports on a click and what worn returns, so the list's order is the grid's order.
 */
#include "inspector/StylePresets.h"

namespace StylePresets {

const QList<StylePreset> &all()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid across calls.
    static const QList<StylePreset> presets {
        { QStringLiteral("Ocean"), QStringLiteral("#1A5276"), QStringLiteral("#0E3652"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Sky"), QStringLiteral("#2980B9"), QStringLiteral("#1A5276"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Mist"), QStringLiteral("#AED6F1"), QStringLiteral("#5DADE2"), QStringLiteral("#1A3A4A") },
        { QStringLiteral("Forest"), QStringLiteral("#1E5631"), QStringLiteral("#0D3320"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Mint"), QStringLiteral("#81C784"), QStringLiteral("#4CAF50"), QStringLiteral("#1B3A1B") },
        { QStringLiteral("Sunset"), QStringLiteral("#E65100"), QStringLiteral("#B71C1C"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Coral"), QStringLiteral("#E74C3C"), QStringLiteral("#C0392B"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Lavender"), QStringLiteral("#7B1FA2"), QStringLiteral("#4A148C"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Rose"), QStringLiteral("#CE93D8"), QStringLiteral("#AB47BC"), QStringLiteral("#3A1A4A") },
        { QStringLiteral("Earth"), QStringLiteral("#795548"), QStringLiteral("#5D4037"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Sand"), QStringLiteral("#D7CCC8"), QStringLiteral("#A1887F"), QStringLiteral("#3E2723") },
        { QStringLiteral("Slate"), QStringLiteral("#424242"), QStringLiteral("#212121"), QStringLiteral("#FFFFFF") },
        { QStringLiteral("Silver"), QStringLiteral("#E0E0E0"), QStringLiteral("#BDBDBD"), QStringLiteral("#212121") },
        { QStringLiteral("Teal"), QStringLiteral("#00796B"), QStringLiteral("#004D40"), QStringLiteral("#FFFFFF") },
    };
    return presets;
}

NodeStyle applied(const NodeStyle &style, const StylePreset &preset)
{
    // Works on a copy: the caller's style is untouched, and every field but the three colours
    // keeps its value.
    NodeStyle s = style;
    s.fill = preset.fill;
    s.stroke = preset.stroke;
    s.textColor = preset.textColor;
    return s;
}

std::optional<qsizetype> worn(const NodeStyle &style)
{
    const QList<StylePreset> &presets = all();
    // Strings are compared as written, so a style holding "#1a5276" matches no preset. A style
    // with Ocean's fill and stroke but black text still gives index 0.
    for (qsizetype i = 0; i < presets.size(); ++i)
        if (presets.at(i).fill == style.fill && presets.at(i).stroke == style.stroke)
            return i;
    // No preset matches; StyleSamplerRow::setRinged takes nullopt as ringing no swatch.
    return std::nullopt;
}

} // namespace StylePresets
