/*
 * Builds the built-in themes from literal colour tables and answers lookups on them. Small helpers
 * turn Latin-1 literals into NodeColorSet and Theme values. classicThemes and vibrantThemes each
 * return one group, and builtIn joins them once, classic first, into a static list. withId
 * searches that list, and colorSetForDepth picks one of a theme's sets by a topic's depth, reusing
 * the last set for every deeper level.
 */
#include "model/Theme.h"

#include <algorithm>

namespace {

using Set = Theme::NodeColorSet;

// A colour set with no gradient end: fillGradient stays empty, whereas gradient() below fills it
// from end.
Set plain(const char *fill, const char *stroke, const char *text)
{
    return { QString::fromLatin1(fill), QString::fromLatin1(stroke), QString::fromLatin1(text), std::nullopt };
}

// Takes the arguments in member order, fill, stroke, text, then the gradient's end colour.
Set gradient(const char *fill, const char *stroke, const char *text, const char *end)
{
    return { QString::fromLatin1(fill), QString::fromLatin1(stroke), QString::fromLatin1(text),
        QString::fromLatin1(end) };
}

// Fills the fields in declaration order: id, name, background, edge colour, category, then the
// per-depth sets, which are moved in.
Theme make(
    const char *id, const char *name, const char *background, const char *edge, ThemeCategory category, QList<Set> sets)
{
    return { QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(background),
        QString::fromLatin1(edge), category, std::move(sets) };
}

// Every set here comes from plain(). Six themes list five per-depth sets. "default" has a single
// set, so colorSetForDepth returns that set at every depth.
QList<Theme> classicThemes()
{
    const auto c = ThemeCategory::classic;
    return {
        make("ocean", "Ocean", "#F0F7FF", "#3B82A0", c,
            { plain("#1A5276", "#0E3652", "#FFFFFF"), plain("#2980B9", "#1A5276", "#FFFFFF"),
                plain("#5DADE2", "#2980B9", "#1A3A4A"), plain("#AED6F1", "#5DADE2", "#1A3A4A"),
                plain("#D6EAF8", "#AED6F1", "#2C3E50") }),
        make("forest", "Forest", "#F5FAF0", "#4A7C3F", c,
            { plain("#1E5631", "#0D3320", "#FFFFFF"), plain("#2E7D32", "#1E5631", "#FFFFFF"),
                plain("#4CAF50", "#2E7D32", "#1B3A1B"), plain("#81C784", "#4CAF50", "#1B3A1B"),
                plain("#C8E6C9", "#81C784", "#2E3B2E") }),
        make("purple", "Lavender", "#F8F0FF", "#7B5EA7", c,
            { plain("#4A148C", "#2A0054", "#FFFFFF"), plain("#7B1FA2", "#4A148C", "#FFFFFF"),
                plain("#AB47BC", "#7B1FA2", "#FFFFFF"), plain("#CE93D8", "#AB47BC", "#3A1A4A"),
                plain("#E1BEE7", "#CE93D8", "#3A1A4A") }),
        make("earth", "Earth", "#FAF6F0", "#8D6E4C", c,
            { plain("#5D4037", "#3E2723", "#FFFFFF"), plain("#795548", "#5D4037", "#FFFFFF"),
                plain("#A1887F", "#795548", "#3E2723"), plain("#D7CCC8", "#A1887F", "#3E2723"),
                plain("#EFEBE9", "#D7CCC8", "#3E2723") }),
        make("teal", "Teal", "#F0FAFA", "#00796B", c,
            { plain("#004D40", "#00251A", "#FFFFFF"), plain("#00796B", "#004D40", "#FFFFFF"),
                plain("#26A69A", "#00796B", "#FFFFFF"), plain("#80CBC4", "#26A69A", "#1A3A36"),
                plain("#B2DFDB", "#80CBC4", "#1A3A36") }),
        make("mono", "Mono", "#FAFAFA", "#555555", c,
            { plain("#212121", "#000000", "#FFFFFF"), plain("#424242", "#212121", "#FFFFFF"),
                plain("#757575", "#424242", "#FFFFFF"), plain("#BDBDBD", "#757575", "#212121"),
                plain("#E0E0E0", "#BDBDBD", "#212121") }),
        make("default", "Plain", "#FFFFFF", "#666666", c, { plain("#F0F0F0", "#333333", "#000000") }),
    };
}

// Every set here comes from gradient(), so each has an end colour. Each of the eight themes lists
// five sets. The group holds "corvanta", the id that defaultThemeId returns.
QList<Theme> vibrantThemes()
{
    const auto v = ThemeCategory::vibrant;
    return {
        make("corvanta", "Corvanta", "#FAF8F2", "#7C5CFF", v,
            { gradient("#7C5CFF", "#5B3FCC", "#FFFFFF", "#9B80FF"),
                gradient("#EA7794", "#C14A70", "#FFFFFF", "#EAABBF"),
                gradient("#E8A947", "#BF7F1A", "#3E2700", "#E8C080"),
                gradient("#65B8A0", "#378670", "#FFFFFF", "#95C8B5"),
                gradient("#8FA3F0", "#5A7ACC", "#FFFFFF", "#B2C0F0") }),
        make("corvanta-dark", "Corv Dark", "#0E0E12", "#9B80FF", v,
            { gradient("#9B80FF", "#6E52E0", "#FFFFFF", "#C5B5FF"),
                gradient("#FF6B97", "#D43F6C", "#FFFFFF", "#FF94B5"),
                gradient("#FFB547", "#D98A1A", "#3A2200", "#FFCD70"),
                gradient("#4BC4A1", "#228F6E", "#FFFFFF", "#7FD6BB"),
                gradient("#7EA0FF", "#4C72D4", "#FFFFFF", "#A8BCFF") }),
        make("sunset", "Sunset", "#FFF8F0", "#C0634A", v,
            { gradient("#B71C1C", "#7F0000", "#FFFFFF", "#E65100"),
                gradient("#E65100", "#B71C1C", "#FFFFFF", "#FF8F00"),
                gradient("#FF8F00", "#E65100", "#3E2200", "#FFB74D"),
                gradient("#FFB74D", "#FF8F00", "#3E2200", "#FFE0B2"),
                gradient("#FFE0B2", "#FFB74D", "#4E342E", "#FFF3E0") }),
        make("coral", "Coral", "#FFF5F5", "#D4726A", v,
            { gradient("#C0392B", "#922B21", "#FFFFFF", "#E74C3C"),
                gradient("#E74C3C", "#C0392B", "#FFFFFF", "#F1948A"),
                gradient("#F1948A", "#E74C3C", "#4A1A1A", "#FADBD8"),
                gradient("#FADBD8", "#F1948A", "#4A1A1A", "#FDEDEC"),
                gradient("#FDEDEC", "#FADBD8", "#4A2020", "#FFFFFF") }),
        make("blueprint", "Blueprint", "#1A2332", "#00BCD4", v,
            { gradient("#0D47A1", "#00BCD4", "#E0F7FA", "#1976D2"),
                gradient("#1565C0", "#00ACC1", "#E0F7FA", "#1E88E5"),
                gradient("#1976D2", "#0097A7", "#E0F7FA", "#2196F3"),
                gradient("#1E88E5", "#00838F", "#E0F7FA", "#42A5F5"),
                gradient("#2196F3", "#006064", "#E0F7FA", "#64B5F6") }),
        make("aurora", "Aurora", "#0F0B2E", "#7C4DFF", v,
            { gradient("#4A148C", "#E040FB", "#F3E5F5", "#7C4DFF"),
                gradient("#1A237E", "#7C4DFF", "#E8EAF6", "#3949AB"),
                gradient("#006064", "#18FFFF", "#E0F7FA", "#00ACC1"),
                gradient("#1B5E20", "#69F0AE", "#E8F5E9", "#43A047"),
                gradient("#311B92", "#B388FF", "#EDE7F6", "#5E35B1") }),
        make("neon", "Neon", "#0A0E27", "#F72585", v,
            { gradient("#F72585", "#B5179E", "#FFFFFF", "#7209B7"),
                gradient("#7209B7", "#560BAD", "#FFFFFF", "#3A0CA3"),
                gradient("#3A0CA3", "#3F37C9", "#FFFFFF", "#4361EE"),
                gradient("#4361EE", "#4895EF", "#FFFFFF", "#4CC9F0"),
                gradient("#4CC9F0", "#4895EF", "#0A0E27", "#B5E48C") }),
        make("candy", "Candy", "#FFF0F7", "#C05DC5", v,
            { gradient("#FF6B9D", "#C9266F", "#FFFFFF", "#FFC4E0"),
                gradient("#FFA07A", "#E67C5A", "#FFFFFF", "#FFD4B8"),
                gradient("#FFD93D", "#D4A800", "#4A3800", "#FFF4B8"),
                gradient("#6BCB77", "#3A9440", "#FFFFFF", "#B8E6C1"),
                gradient("#4D96FF", "#1E5FBF", "#FFFFFF", "#B4D4FF") }),
    };
}

} // namespace

const QList<Theme> &Theme::builtIn()
{
    // Classic first, so picker order starts with "ocean". C++ runs this initialisation once, and
    // it is thread-safe.
    static const QList<Theme> themes = classicThemes() + vibrantThemes();
    return themes;
}

// Makes two linear passes: one for the exact id, then one for the default id. The comparison is
// case-sensitive and uses ids, not names. For example, withId("Ocean") matches nothing and returns
// the "corvanta" theme, while withId("ocean") returns Ocean. The reference points into the static
// list, so it stays valid.
const Theme &Theme::withId(const QString &id)
{
    const QList<Theme> &themes = builtIn();
    for (const Theme &theme : themes)
        if (theme.id == id)
            return theme;
    for (const Theme &theme : themes)
        if (theme.id == defaultThemeId())
            return theme;
    // Reached only if no theme had the default id. The list is never empty, so first() is valid.
    return themes.first();
}

// Clamps depth into the valid indices. With five sets, depth 0 gives set 0, depth 3 gives set 3,
// and depth 4 or 9 gives set 4. A negative depth clamps to 0.
std::optional<Theme::NodeColorSet> Theme::colorSetForDepth(qsizetype depth) const
{
    // Without this check, the upper clamp bound would be -1, below the lower bound 0, which
    // std::clamp does not permit.
    if (nodeColors.isEmpty())
        return std::nullopt;
    const qsizetype index = std::clamp<qsizetype>(depth, 0, nodeColors.size() - 1);
    // Returns a copy of the set, not a reference into the theme.
    return nodeColors.at(index);
}
