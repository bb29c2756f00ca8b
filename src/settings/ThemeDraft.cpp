/*
 * Turns stored themes, built-in presets and fixed defaults into an editable draft of QColors, and
 * turns a draft back into a stored CustomTheme. Each source runs through the same per-level
 * conversion. The add, remove, save and comparison rules here are the ones the builder's form
 * enforces.
 */
#include "settings/ThemeDraft.h"

#include "model/Color.h"

namespace {

// The desktop toolkit's standard colours that the defaults name.
const QColor standardWhite(255, 255, 255);
const QColor standardGray(142, 142, 147);
const QColor standardBlue(0, 122, 255);

// setAlphaF replaces the alpha rather than scaling it: a colour at 0.5 opacity comes back at 0.7,
// not 0.35.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// A missing gradient leaves the gradient off, with its end set to the fill, so turning the
// gradient on starts from the level's own colour.
ThemeDraft::Level levelFrom(
    const QString &fill, const QString &stroke, const QString &text, const std::optional<QString> &gradient)
{
    ThemeDraft::Level level;
    level.fill = Color::fromHex(fill);
    level.stroke = Color::fromHex(stroke);
    level.text = Color::fromHex(text);
    level.useGradient = gradient.has_value();
    level.gradientEnd = Color::fromHex(gradient.value_or(fill));
    return level;
}

} // namespace

bool ThemeDraft::Level::sameLook(const Level &other) const
{
    return fill == other.fill && stroke == other.stroke && text == other.text && useGradient == other.useGradient
        && gradientEnd == other.gradientEnd;
}

ThemeDraft ThemeDraft::defaults()
{
    ThemeDraft draft;
    draft.name = QStringLiteral("My Theme");
    draft.background = standardWhite;
    draft.edgeColor = standardGray;
    // Text is taken as a QColor because some levels use a named standard colour instead of hex
    // text.
    const auto level = [](const char *fill, const char *stroke, QColor text) {
        Level l;
        l.fill = Color::fromHex(QLatin1StringView(fill));
        l.stroke = Color::fromHex(QLatin1StringView(stroke));
        l.text = text;
        // The gradient stays off in the defaults, and white is the end colour it starts from if
        // the user turns it on.
        l.gradientEnd = standardWhite;
        return l;
    };
    draft.levels = {
        level("#1A5276", "#0E3652", standardWhite),
        level("#2980B9", "#1A5276", standardWhite),
        level("#5DADE2", "#2980B9", Color::fromHex(QStringLiteral("#1A3A4A"))),
        level("#AED6F1", "#5DADE2", Color::fromHex(QStringLiteral("#1A3A4A"))),
        level("#D6EAF8", "#AED6F1", Color::fromHex(QStringLiteral("#2C3E50"))),
    };
    return draft;
}

ThemeDraft ThemeDraft::fromCustomTheme(const CustomTheme &theme)
{
    ThemeDraft draft;
    draft.name = theme.name;
    draft.background = Color::fromHex(theme.background);
    draft.edgeColor = Color::fromHex(theme.edgeColor);
    for (const CustomTheme::NodeColor &c : theme.nodeColors)
        draft.levels.append(levelFrom(c.fill, c.stroke, c.textColor, c.fillGradient));
    return draft;
}

ThemeDraft ThemeDraft::fromPreset(const Theme &theme)
{
    ThemeDraft draft;
    // The suffix sets the copy apart from the built-in theme it came from.
    draft.name = theme.name + QStringLiteral(" Custom");
    draft.background = Color::fromHex(theme.background);
    draft.edgeColor = Color::fromHex(theme.edgeColor);
    for (const Theme::NodeColorSet &c : theme.nodeColors)
        draft.levels.append(levelFrom(c.fill, c.stroke, c.textColor, c.fillGradient));
    return draft;
}

QString ThemeDraft::trimmedName() const
{
    return name.trimmed();
}

bool ThemeDraft::canSave() const
{
    // A name of only spaces trims to empty and blocks saving.
    return !trimmedName().isEmpty() && !levels.isEmpty();
}

void ThemeDraft::addLevel()
{
    Level level;
    // With no level to follow, the first one gets the standard blue fill, with the same blue at
    // 0.8 opacity as its border.
    if (levels.isEmpty()) {
        level.fill = standardBlue;
        level.stroke = withOpacity(standardBlue, 0.8);
        level.text = standardWhite;
        level.gradientEnd = standardWhite;
    } else {
        const Level &last = levels.constLast();
        level.fill = withOpacity(last.fill, 0.7);
        level.stroke = last.stroke;
        level.text = last.text;
        level.useGradient = last.useGradient;
        // The new level copies whether the last one used a gradient, as well as its end colour at
        // 0.7 opacity.
        level.gradientEnd = withOpacity(last.gradientEnd, 0.7);
    }
    levels.append(level);
}

void ThemeDraft::removeLevel(qsizetype index)
{
    // Negative or too-large indices are ignored, so a stale index does nothing.
    if (index >= 0 && index < levels.size())
        levels.removeAt(index);
}

CustomTheme ThemeDraft::toCustomTheme(const QString &id) const
{
    CustomTheme theme;
    theme.id = id;
    theme.name = trimmedName();
    theme.background = Color::toHex(background);
    theme.edgeColor = Color::toHex(edgeColor);
    for (const Level &level : levels) {
        theme.nodeColors.append({ Color::toHex(level.fill), Color::toHex(level.stroke), Color::toHex(level.text),
            level.useGradient ? std::optional<QString>(Color::toHex(level.gradientEnd)) : std::nullopt });
    }
    return theme;
}

bool ThemeDraft::sameContent(const ThemeDraft &other) const
{
    // The name is compared untrimmed, so adding a trailing space counts as a change. QColor
    // equality also compares alpha.
    if (name != other.name || background != other.background || edgeColor != other.edgeColor
        || levels.size() != other.levels.size())
        return false;
    for (qsizetype i = 0; i < levels.size(); ++i)
        if (!levels.at(i).sameLook(other.levels.at(i)))
            return false;
    return true;
}
