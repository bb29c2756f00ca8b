/*
 * Holds the settings window's tables: preferences pairs each key with its default, and each option
 * list maps picker labels to stored values in picker order. Each table is a function-local static
 * built on the first call and returned by reference. defaultFor and indexOf search linearly and
 * return a sentinel when nothing matches: an invalid QVariant and -1 respectively.
 */
#include "settings/SettingsChoices.h"

#include "ai/AIProviderChoice.h"
#include "ai/MockProvider.h"
#include "model/ViewPreferences.h"

namespace SettingsChoices {

namespace {

// Converts the UTF-8 literal pairs to Options, keeping their order.
QList<Option> options(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QList<Option> list;
    for (const auto &[label, value] : rows)
        list.append({ QString::fromUtf8(label), QString::fromUtf8(value) });
    return list;
}

} // namespace

const QList<Preference> &preferences()
{
    // Defaults taken from ViewPreferences and AIProviderChoice are read once, when this static is
    // first built.
    static const QList<Preference> list {
        { QStringLiteral("defaultLayout"), QStringLiteral("tree") },
        { QStringLiteral("defaultTheme"), QStringLiteral("corvanta") },
        { QStringLiteral("appearance"), QStringLiteral("system") },
        { ViewPreferences::editOnDoubleClickKey, true },
        { ViewPreferences::createChildOnTabKey, true },
        { ViewPreferences::showMiniMapKey, true },
        { ViewPreferences::showBreadcrumbsKey, true },
        { ViewPreferences::animationsEnabledKey, true },
        { QStringLiteral("defaultExportFormat"), QStringLiteral("json") },
        { ViewPreferences::nodeCornerRadiusKey, ViewPreferences::defaultNodeCornerRadius },
        { ViewPreferences::edgeThicknessScaleKey, ViewPreferences::defaultEdgeThicknessScale },
        { ViewPreferences::sidebarDefaultOpenKey, true },
        { ViewPreferences::sidebarDefaultTabKey, ViewPreferences::defaultSidebarTab },
        { QStringLiteral("ai_provider"), AIProviderChoice::defaultSetting() },
    };
    return list;
}

QVariant defaultFor(const QString &key)
{
    // This is a linear search, and the first entry with the key wins.
    for (const Preference &preference : preferences())
        if (preference.key == key)
            return preference.defaultValue;
    return {};
}

const QList<Option> &layouts()
{
    static const QList<Option> list = options({
        { "Tree (Horizontal)", "tree" },
        { "Vertical Tree", "verticalTree" },
        { "Radial", "radial" },
        { "Left/Right Tree", "leftRightTree" },
        { "Org Chart", "orgChart" },
    });
    return list;
}

const QList<Option> &sidebarTabs()
{
    static const QList<Option> list = options({ { "AI Chat", "aiChat" }, { "Outline", "outline" } });
    return list;
}

const QList<Option> &exportFormats()
{
    static const QList<Option> list = options({
        { "JSON", "json" },
        { "PNG", "png" },
        { "PDF", "pdf" },
        { "SVG", "svg" },
        { "OPML", "opml" },
        { "Markdown", "md" },
    });
    return list;
}

const QList<Option> &appearances()
{
    static const QList<Option> list = options({ { "System", "system" }, { "Light", "light" }, { "Dark", "dark" } });
    return list;
}

const QList<Option> &aiProviders()
{
    // The demo option is appended after the literal rows because its label is a QString from
    // MockProvider::displayName, so it is always the last option.
    static const QList<Option> list = options({
                                          { "Apple (On-Device)", "apple" },
                                          { "Claude (Anthropic)", "claude" },
                                          { "OpenAI", "openai" },
                                      })
        + QList<Option> { { MockProvider::displayName(), QStringLiteral("demo") } };
    return list;
}

int indexOf(const QList<Option> &options, const QString &value)
{
    // The comparison is exact and case-sensitive, and the first match wins. For example, "dark" in
    // appearances() gives 2, while "Dark" gives -1.
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options.at(i).value == value)
            return int(i);
    return -1;
}

} // namespace SettingsChoices
