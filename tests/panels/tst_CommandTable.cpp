/*
 * These tests check the static functions of CommandTable. fixedCommands gives 25 items in a set
 * order, and allCommands appends one item per theme, grouped by rank. filtered matches a query
 * against titles and subtitles, and visible caps a list at fifteen. Themes are built by a helper
 * that sets only id, name and category. One test walks the main menu table to check that every
 * shortcut badge except Delete's matches a menu shortcut.
 */
#include "PanelTestSupport.h"
#include "TestSupport.h"

#include "app/MenuTable.h"
#include "model/Theme.h"
#include "panels/CommandTable.h"

// The command table: the fixed commands, the theme commands and the palette's filter.
class CommandTableTest : public QObject
{
    Q_OBJECT

    static Theme theme(const QString &id, const QString &name, ThemeCategory category)
    {
        // Only id, name and category are set; every other field keeps its default.
        Theme t;
        t.id = id;
        t.name = name;
        t.category = category;
        return t;
    }

    static QStringList titles(const QList<CommandItem> &items)
    {
        // Titles as a list, so whole orders can be compared at once.
        return TestSupport::strings(items, &CommandItem::title);
    }

private slots:
    void fixedCommands_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("key");
        // Row names count from one; the row column is the zero-based index. An empty shortcut
        // means no badge.
        QTest::newRow("1") << 0 << "AI Generate Map"
                           << "Generate map from prompt"
                           << "sparkles"
                           << "Ctrl+Shift+G"
                           << "aiGenerate";
        QTest::newRow("3") << 2 << "AI Expand Node"
                           << "Expand selected node with AI"
                           << "sparkles"
                           << ""
                           << "aiExpand";
        QTest::newRow("8") << 7 << "Delete"
                           << "Delete selection"
                           << "trash"
                           << "Del"
                           << "delete";
        QTest::newRow("9") << 8 << "Zoom to Fit"
                           << "Fit all nodes in view"
                           << "arrow.up.left.and.arrow.down.right"
                           << "Ctrl+0"
                           << "zoomToFit";
        QTest::newRow("11") << 10 << "Toggle Outline"
                            << "Show/hide outline"
                            << "list.bullet.indent"
                            << "Ctrl+Shift+O"
                            << "outline";
        QTest::newRow("13") << 12 << "Recolor by Branch"
                            << "Auto-color each branch with its own hue"
                            << "paintbrush.pointed"
                            << ""
                            << "recolorBranch";
        QTest::newRow("18") << 17 << "L/R Layout"
                            << "Balanced tree"
                            << "arrow.left.and.right"
                            << ""
                            << "layoutLR";
        QTest::newRow("20") << 19 << "Collapse"
                            << "Collapse selected branch"
                            << "chevron.right"
                            << "Ctrl+["
                            << "collapse";
        QTest::newRow("23") << 22 << "Redo"
                            << "Redo last action"
                            << "arrow.uturn.forward"
                            << "Ctrl+Shift+Z"
                            << "redo";
        QTest::newRow("25") << 24 << "Open"
                            << "Open document"
                            << "folder"
                            << "Ctrl+O"
                            << "open";
    }

    void fixedCommands()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        QFETCH(QString, shortcut);
        QFETCH(QString, key);
        const QList<CommandItem> items = CommandTable::fixedCommands();
        // The fixed list has exactly 25 items, whatever row is checked.
        QCOMPARE(items.size(), 25);
        const CommandItem &item = items.at(row);
        QCOMPARE(item.title, title);
        QCOMPARE(item.subtitle, subtitle);
        QCOMPARE(item.icon, icon);
        QCOMPARE(item.shortcut, shortcut);
        QCOMPARE(item.actionKey, key);
    }

    // A badge reads like the shortcut of the menu item that runs the same command.
    void badgesReadAsTheMenus()
    {
        QStringList menuKeys;
        QList<MenuEntry> pending;
        // The menu tree is walked with a stack, taking from the end and pushing submenus, so
        // nested entries are checked too.
        for (const MenuDefinition &menu : mainMenuTable())
            pending += menu.entries;
        while (!pending.isEmpty()) {
            const MenuEntry entry = pending.takeLast();
            pending += entry.entries;
            if (!entry.shortcut.isEmpty())
                menuKeys << entry.shortcut.toString(QKeySequence::NativeText);
        }
        for (const CommandItem &item : CommandTable::fixedCommands())
            if (!item.shortcut.isEmpty() && item.actionKey != QLatin1String("delete"))
                QVERIFY2(menuKeys.contains(item.shortcut), qPrintable(item.title + ": " + item.shortcut));
    }

    void fixedKeysInOrder()
    {
        QStringList keys;
        for (const CommandItem &i : CommandTable::fixedCommands())
            keys << i.actionKey;
        QCOMPARE(keys,
            (QStringList { "aiGenerate", "aiChat", "aiExpand", "newDocument", "newNode", "newEdge", "duplicate",
                "delete", "zoomToFit", "search", "outline", "presentation", "recolorBranch", "recolorTheme",
                "layoutTree", "layoutVertical", "layoutRadial", "layoutLR", "layoutOrg", "collapse", "expand", "undo",
                "redo", "save", "open" }));
    }

    void themesFollowByRank()
    {
        // The themes are mixed in order and category; custom_b has category classic but an id
        // starting with custom_.
        const QList<Theme> themes { theme("v1", "Vivid", ThemeCategory::vibrant),
            theme("c1", "Calm", ThemeCategory::classic), theme("custom_a", "Mine", ThemeCategory::custom),
            theme("v2", "Loud", ThemeCategory::vibrant), theme("custom_b", "Odd", ThemeCategory::classic),
            theme("c2", "Quiet", ThemeCategory::classic) };
        const QList<CommandItem> items = CommandTable::allCommands(themes);
        QCOMPARE(items.size(), 25 + 6);
        // Ordered classic, then vibrant, then custom, keeping input order within each; custom_b
        // sorts and reads as Custom theme despite its classic category.
        QCOMPARE(titles(items.mid(25)),
            (QStringList {
                "Theme: Calm", "Theme: Quiet", "Theme: Vivid", "Theme: Loud", "Theme: Mine", "Theme: Odd" }));
        QStringList subtitles, keys;
        for (const CommandItem &i : items.mid(25)) {
            subtitles << i.subtitle;
            keys << i.actionKey;
            QCOMPARE(i.icon, QStringLiteral("paintpalette"));
            QVERIFY(i.shortcut.isEmpty());
        }
        QCOMPARE(subtitles,
            (QStringList {
                "Classic theme", "Classic theme", "Vibrant theme", "Vibrant theme", "Custom theme", "Custom theme" }));
        // Each key is "theme_" plus the theme id, for example c1 to theme_c1.
        QCOMPARE(
            keys, (QStringList { "theme_c1", "theme_c2", "theme_v1", "theme_v2", "theme_custom_a", "theme_custom_b" }));
    }

    void builtInThemesClassicFirst()
    {
        const QList<CommandItem> items = CommandTable::allCommands(Theme::builtIn());
        QCOMPARE(items.size(), 25 + Theme::builtIn().size());
        bool seenVibrant = false;
        // Once a Vibrant row is seen, no Classic row may follow.
        for (const CommandItem &i : items.mid(25)) {
            seenVibrant = seenVibrant || i.subtitle == QStringLiteral("Vibrant theme");
            QVERIFY(!(seenVibrant && i.subtitle == QStringLiteral("Classic theme")));
        }
    }

    void everyBuildMakesNewIds()
    {
        const QList<CommandItem> a = CommandTable::allCommands(Theme::builtIn());
        const QList<CommandItem> b = CommandTable::allCommands(Theme::builtIn());
        QCOMPARE(titles(a), titles(b));
        QSet<QUuid> ids;
        // Two builds of the same list share no id, so the set holds a.size() + b.size() distinct
        // values.
        for (const CommandItem &i : a + b)
            ids.insert(i.id);
        QCOMPARE(ids.size(), a.size() + b.size());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("firstTitles");
        QTest::addColumn<int>("count");
        // An empty query keeps all 25 fixed items and both themes: 27.
        QTest::newRow("empty: everything") << "" << QStringList { "AI Generate Map", "AI Chat" } << 25 + 2;
        // Recolor by Theme comes first because fixed commands precede themes; with the two theme
        // rows that makes 3.
        QTest::newRow("theme: recolor first") << "theme" << QStringList { "Recolor by Theme", "Theme: Calm" } << 3;
        QTest::newRow("upper case alike") << "THEME" << QStringList { "Recolor by Theme", "Theme: Calm" } << 3;
        // "sel" matches subtitles such as Delete selection, not titles.
        QTest::newRow("sel matches subtitles")
            << "sel" << QStringList { "AI Expand Node", "Duplicate", "Delete", "Collapse", "Expand" } << 5;
        QTest::newRow("layout") << "layout"
                                << QStringList { "Tree Layout", "Vertical Layout", "Radial Layout", "L/R Layout" } << 4;
        // The trailing space is kept, and "Theme: Calm" has a colon after Theme, so only Recolor
        // by Theme matches.
        QTest::newRow("not trimmed") << "theme " << QStringList { "Recolor by Theme" } << 1;
        QTest::newRow("no match") << "zzzz" << QStringList {} << 0;
        // Action keys are not searched, so "layoutLR" finds nothing even though it is a key.
        QTest::newRow("keys are not searched") << "layoutLR" << QStringList {} << 0;
    }

    void filter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, firstTitles);
        QFETCH(int, count);
        const QList<Theme> themes { theme("c1", "Calm", ThemeCategory::classic),
            theme("v1", "Vivid", ThemeCategory::vibrant) };
        const QList<CommandItem> found = CommandTable::filtered(CommandTable::allCommands(themes), query);
        QCOMPARE(found.size(), count);
        // Only the leading titles are compared; the count covers the rest.
        QCOMPARE(titles(found.mid(0, firstTitles.size())), firstTitles);
    }

    void atMostFifteenVisible()
    {
        const QList<CommandItem> visible = CommandTable::visible(CommandTable::allCommands(Theme::builtIn()));
        QCOMPARE(visible.size(), 15);
        QCOMPARE(visible.first().title, QStringLiteral("AI Generate Map"));
        QCOMPARE(visible.last().title, QStringLiteral("Tree Layout"));
        // An empty list stays empty, with no padding.
        QCOMPARE(CommandTable::visible({}).size(), 0);
    }
};

// QTEST_MAIN supplies main(); moc output is included for the Q_OBJECT class in this .cpp.
QTEST_MAIN(CommandTableTest)
#include "tst_CommandTable.moc"
