/*
 * Checks that every symbol name the interface asks for has a drawing of its own. The data function
 * gathers names from many sources: command palette items, onboarding pages and their features,
 * templates, sidebar tabs, layout presets, badges and topic menu items. It also adds fixed
 * toolbar, form and settings lists, plus the assistant's provider icons, starter prompt groups and
 * prompt modes. Each name becomes one row tagged with where it appears, and the row passes only
 * when the glyph set knows it. A second test asks the icon source for an actual 18 by 18 pixmap
 * for each toolbar symbol.
 */
#include "assistant/AIPromptModes.h"
#include "assistant/ChatProviderInfo.h"
#include "assistant/StarterPrompts.h"
#include "canvas/TopicMenu.h"
#include "draw/SymbolGlyphs.h"
#include "inspector/BadgeChoices.h"
#include "inspector/LayoutPresetButton.h"
#include "model/MindMap.h"
#include "model/Theme.h"
#include "panels/CommandTable.h"
#include "panels/OnboardingPages.h"
#include "panels/SidebarTab.h"
#include "widgets/AppIcons.h"

#include <QTest>

// Every symbol the interface names has a drawing of its own, so none shows as the plain ring
// that stands in for an unknown name, whatever the desktop's icon theme holds.
class TestControlSymbols : public QObject
{
    Q_OBJECT

private:
    // The row name combines group and symbol, for example "toolbar: trash", so a failing row shows
    // where the name came from.
    static void addRows(const QString &where, const QStringList &symbols)
    {
        for (const QString &symbol : symbols)
            QTest::addRow("%s: %s", qPrintable(where), qPrintable(symbol)) << symbol;
    }

private slots:
    void hasADrawing_data()
    {
        QTest::addColumn<QString>("symbol");
        QStringList commands;
        // Commands are taken from the built-in theme.
        for (const CommandItem &item : CommandTable::allCommands(Theme::builtIn()))
            commands << item.icon;
        // Several commands can share an icon, and removing duplicates gives each symbol a single
        // palette row.
        commands.removeDuplicates();
        addRows("palette", commands);
        QStringList pages;
        for (const OnboardingPages::FeaturePage &page : OnboardingPages::featurePages()) {
            pages << page.symbol;
            for (const OnboardingPages::Feature &feature : page.features)
                pages << feature.symbol;
        }
        for (const MindMap::Template &t : MindMap::templates())
            pages << t.icon;
        // These names are checked together with the onboarding pages.
        pages << "tree.fill"
              << "sparkle"
              << "sparkles";
        pages.removeDuplicates();
        addRows("onboarding", pages);
        for (SidebarTab tab : SidebarTabs::allCases())
            addRows("sidebar", { SidebarTabs::icon(tab) });
        for (const LayoutPreset &preset : LayoutPreset::all())
            addRows("layouts", { preset.symbol });
        for (const BadgeChoice &choice : BadgeChoices::all())
            if (!choice.symbol.isEmpty())
                addRows("badges", { choice.symbol });
        QStringList menu;
        // The two flag combinations are joined so that symbols appearing under either one are
        // covered, and items without a symbol are skipped.
        for (const TopicMenu::Item &item : TopicMenu::items(true, true, false) + TopicMenu::items(false, true, true))
            if (!item.symbol.isEmpty())
                menu << item.symbol;
        menu.removeDuplicates();
        addRows("topic menu", menu);
        addRows("toolbar",
            { "sidebar.leading", "sidebar.trailing", "sparkles", "bubble.left.and.text.bubble.right", "circle.fill",
                "arrow.right", "trash" });
        addRows("forms",
            { "photo.badge.plus", "arrow.up.right.square", "xmark.circle.fill", "paintbrush.fill",
                "align.horizontal.left", "align.horizontal.center", "align.horizontal.right", "align.vertical.top",
                "align.vertical.center", "align.vertical.bottom", "distribute.horizontal.center",
                "distribute.vertical.center", "magnifyingglass", "chevron.up", "chevron.down", "chevron.right",
                "doc.on.clipboard", "arrow.triangle.branch", "chart.bar" });
        addRows("settings", { "gearshape", "paintbrush", "hand.tap", "paintpalette", "plus", "minus.circle" });
        QStringList assistant { "sparkles", "trash", "exclamationmark.triangle.fill", "bubble.left", "stop.circle.fill",
            "arrow.up.circle.fill", "plus.circle.fill", "checkmark.circle.fill", "xmark.circle.fill", "chevron.down",
            "bubble.left.and.text.bubble.right" };
        // Each of the four fixed provider identifiers adds its icon name.
        for (const char *provider : { "apple", "claude", "openai", "demo" })
            assistant << ChatProviderInfo::icon(provider);
        for (const ChatProviderInfo::MenuItem &item : ChatProviderInfo::menuItems({}, false))
            assistant << item.symbol;
        for (const StarterPrompts::Group &group : StarterPrompts::groups())
            assistant << group.symbol;
        for (const AIPromptModes::Mode &mode : AIPromptModes::modes())
            assistant << mode.symbol;
        // Overlaps within the assistant list collapse to one row, while a name such as "sparkles"
        // still gets separate rows in other groups.
        assistant.removeDuplicates();
        addRows("assistant", assistant);
    }

    void hasADrawing()
    {
        QFETCH(QString, symbol);
        // The check asks the glyph set directly, so it does not depend on any icon theme.
        QVERIFY(SymbolGlyph::isKnown(symbol));
    }

    void toolbarIconsExist()
    {
        for (const char *name : { "sidebar.leading", "sidebar.trailing", "sparkles",
                 "bubble.left.and.text.bubble.right", "circle.fill", "arrow.right", "trash" })
            QVERIFY2(!AppIcons::symbol(QString::fromLatin1(name)).pixmap(18, 18).isNull(), name);
    }
};

QTEST_MAIN(TestControlSymbols)
#include "tst_ControlSymbols.moc"
