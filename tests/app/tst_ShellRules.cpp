/*
 * Drives pure decision functions of the shell through QTest data tables, one row per case, each
 * comparing one call's result with an expected value. The functions cover the sidebar tab toggle,
 * which action Escape takes given the open states, the window title text, parsing of a stored
 * appearance string, and whether a key with modifiers counts as the minimise key. No window is
 * created.
 */
#include "app/CommandRules.h"
#include "app/MinimizeKeyFilter.h"
#include "app/WindowTitle.h"
#include "widgets/Appearance.h"

#include <QTest>

using CommandRules::EscapeAction;
using CommandRules::EscapeState;
using CommandRules::SidebarState;

// Registering these types lets QTest store them in data columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(SidebarTab)
Q_DECLARE_METATYPE(EscapeAction)
Q_DECLARE_METATYPE(Appearance::Mode)

// The shell's decision rules as tables: the sidebar tab commands, Escape's order, the window
// title, the appearance setting and the minimise key.
class ShellRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void tabToggle_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<SidebarTab>("tab");
        QTest::addColumn<SidebarTab>("requested");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<SidebarTab>("tabAfter");
        const auto chat = SidebarTab::aiChat;
        const auto outline = SidebarTab::outline;
        // The rows show the rule: requesting the tab already shown hides the sidebar and keeps
        // that tab; any other request leaves the sidebar shown on the requested tab.
        QTest::newRow("open on its tab: closes") << true << outline << outline << false << outline;
        QTest::newRow("open on the other tab: switches") << true << chat << outline << true << outline;
        QTest::newRow("hidden on its tab: opens") << false << outline << outline << true << outline;
        QTest::newRow("hidden on the other tab: opens on it") << false << chat << outline << true << outline;
        QTest::newRow("chat while chat shows: closes") << true << chat << chat << false << chat;
        QTest::newRow("chat while outline shows: switches") << true << outline << chat << true << chat;
    }

    void tabToggle()
    {
        QFETCH(bool, shown);
        QFETCH(SidebarTab, tab);
        QFETCH(SidebarTab, requested);
        QFETCH(bool, shownAfter);
        QFETCH(SidebarTab, tabAfter);
        // SidebarState is compared as a whole, brace-initialised from the expected shown flag and
        // tab.
        QCOMPARE(CommandRules::afterTabToggle({ shown, tab }, requested), (SidebarState { shownAfter, tabAfter }));
    }

    void escape_data()
    {
        QTest::addColumn<QString>("state"); // the flags that are set
        QTest::addColumn<EscapeAction>("action");
        // Where several flags are set, the rows list them highest priority first. The expected
        // action is the one for the highest flag, so branch mode wins over all the others and
        // selection acts only alone.
        QTest::newRow("nothing") << "" << EscapeAction::ignore;
        QTest::newRow("selection") << "selection" << EscapeAction::clearSelection;
        QTest::newRow("lens before selection") << "lens selection" << EscapeAction::resetLens;
        QTest::newRow("search before lens") << "search lens selection" << EscapeAction::closeSearch;
        QTest::newRow("quick look before search") << "quicklook search lens" << EscapeAction::closeQuickLook;
        QTest::newRow("presentation before quick look")
            << "presenting quicklook search" << EscapeAction::leavePresentation;
        QTest::newRow("branch mode before everything")
            << "branch presenting quicklook search lens selection" << EscapeAction::leaveBranchMode;
        QTest::newRow("branch mode with a selection") << "branch selection" << EscapeAction::leaveBranchMode;
        QTest::newRow("presentation with search open") << "presenting search" << EscapeAction::leavePresentation;
    }

    void escape()
    {
        QFETCH(QString, state);
        QFETCH(EscapeAction, action);
        // SkipEmptyParts makes the empty "nothing" row yield no flags. Each known word then sets
        // one field, and any other word sets none.
        const QStringList flags = state.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EscapeState s;
        s.branchMode = flags.contains(QLatin1String("branch"));
        s.presenting = flags.contains(QLatin1String("presenting"));
        s.quickLookOpen = flags.contains(QLatin1String("quicklook"));
        s.searching = flags.contains(QLatin1String("search"));
        s.lensActive = flags.contains(QLatin1String("lens"));
        s.topicsOrEdgesSelected = flags.contains(QLatin1String("selection"));
        QCOMPARE(CommandRules::escapeAction(s), action);
    }

    void windowTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("topics");
        QTest::addColumn<QString>("expected");
        // The expected titles show the format: the name, then " •" when dirty, then an em dash and
        // the topic count. The count has no singular form, so 1 gives "1 topics".
        QTest::newRow("clean") << "Untitled Map" << false << 1 << QString::fromUtf8("Untitled Map — 1 topics");
        QTest::newRow("dirty") << "Untitled Map" << true << 1 << QString::fromUtf8("Untitled Map • — 1 topics");
        QTest::newRow("no topics") << "Plan" << false << 0 << QString::fromUtf8("Plan — 0 topics");
        QTest::newRow("many") << "Plan" << true << 100000 << QString::fromUtf8("Plan • — 100000 topics");
        // An empty title still keeps the leading space before the dash.
        QTest::newRow("empty title") << "" << false << 3 << QString::fromUtf8(" — 3 topics");
    }

    void windowTitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, dirty);
        QFETCH(int, topics);
        QFETCH(QString, expected);
        QCOMPARE(windowTitleText(title, dirty, topics), expected);
    }

    void appearance_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Appearance::Mode>("mode");
        QTest::newRow("light") << "light" << Appearance::Mode::light;
        QTest::newRow("dark") << "dark" << Appearance::Mode::dark;
        QTest::newRow("system") << "system" << Appearance::Mode::system;
        // Only the exact lower-case "light", "dark" and "system" select a mode by name. A null,
        // differently cased or space-padded value falls back to system.
        QTest::newRow("absent") << QString() << Appearance::Mode::system;
        QTest::newRow("capital D") << "Dark" << Appearance::Mode::system;
        QTest::newRow("padded") << " dark" << Appearance::Mode::system;
    }

    void appearance()
    {
        QFETCH(QString, stored);
        QFETCH(Appearance::Mode, mode);
        QCOMPARE(Appearance::modeFor(stored), mode);
    }

    void minimizeKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("minimizes");
        // Control with W minimises, with or without Alt or Meta also held. Adding Shift, dropping
        // Control, or another letter does not.
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Alt+W") << int(Qt::Key_W) << (Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("Ctrl+Meta+W") << int(Qt::Key_W) << (Qt::ControlModifier | Qt::MetaModifier) << true;
        QTest::newRow("Ctrl+Shift+W") << int(Qt::Key_W) << (Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("W") << int(Qt::Key_W) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Alt+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    }

    void minimizeKey()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, minimizes);
        QCOMPARE(MinimizeKeyFilter::isMinimizeKey(key, modifiers), minimizes);
    }
};

// Only a core application is created, which is enough because none of these rules needs a widget.
QTEST_GUILESS_MAIN(ShellRulesTest)
#include "tst_ShellRules.moc"
