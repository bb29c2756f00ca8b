/*
 * Checks that the texts the application shows agree with what it does. Helpers find a menu action
 * by a slash-separated path, look up the key text that the settings reference, onboarding, palette
 * or toolbar gives for a label, and gather a widget's shown strings. One table-driven test
 * compares each shown key with the native text of the bound menu shortcut. Another checks that the
 * offline provider's name is the same everywhere it appears. The last gathers texts from all
 * widgets and tables and rejects any that matches the other-desktop pattern.
 */
#include "AppTestSupport.h"

#include "ai/MockProvider.h"
#include "app/AppWindows.h"
#include "app/MainToolbar.h"
#include "assistant/ChatProviderInfo.h"
#include "panels/CommandTable.h"
#include "panels/OnboardingPages.h"
#include "panels/OnboardingView.h"
#include "settings/SettingsChoices.h"
#include "settings/ShortcutReference.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The menu item at a path such as "File/New Topic".
QAction *menuItem(QMenuBar *bar, const QString &path)
{
    // Walks the path one level at a time. Each part is matched against the current level's actions
    // with '&' mnemonics removed, then the search descends into that action's submenu. For
    // "File/New Topic", "File" is found among the bar's actions and "New Topic" among its menu's.
    // A missing part returns null, and an action with no menu leaves an empty list, so any further
    // part fails.
    const QStringList parts = path.split(QLatin1Char('/'));
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &part : parts) {
        found = nullptr;
        // There is no break, so when two actions share a text the last one wins.
        for (QAction *action : std::as_const(actions))
            if (action->text().remove(QLatin1Char('&')) == part)
                found = action;
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *> {};
    }
    return found;
}

// The key text a place shows for the entry with this label; a null text when it has no such entry.
QString shownKey(MainWindow *window, const QString &where, const QString &label)
{
    // Each place is searched in its own table or widget. An unknown place or an unmatched label
    // falls through to a null string, which then fails the comparison with the menu's non-empty
    // key text.
    if (where == QLatin1String("settings")) {
        for (const ShortcutReference::Row &row : ShortcutReference::rows())
            if (row.description == label)
                return row.keys;
    } else if (where == QLatin1String("onboarding")) {
        for (const OnboardingPages::FeaturePage &page : OnboardingPages::featurePages())
            for (const OnboardingPages::Feature &feature : page.features)
                if (feature.description == label)
                    return feature.caption;
    } else if (where == QLatin1String("palette")) {
        for (const CommandItem &item : CommandTable::fixedCommands())
            if (item.title == label)
                return item.shortcut;
    } else if (where == QLatin1String("toolbar")) {
        for (QAction *action : window->toolbar()->actions())
            if (action->text() == label)
                return QRegularExpression(QStringLiteral("\\((.*)\\)$")).match(action->toolTip()).captured(1);
    }
    return {};
}

// Every text a widget and its actions can show: captions, titles, tooltips, placeholders, list
// entries and accessible names.
QStringList widgetTexts(QWidget *widget)
{
    QStringList texts { widget->windowTitle(), widget->toolTip(), widget->statusTip(), widget->whatsThis(),
        widget->accessibleName(), widget->accessibleDescription() };
    if (auto *label = qobject_cast<QLabel *>(widget))
        texts << label->text();
    // The casts are checked one by one, not as else-if, so a widget matching several kinds
    // contributes the texts of each.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        texts << button->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        texts << box->title();
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        texts << field->placeholderText();
    // A rich text edit's content counts as shown text too, while line edits and plain text edits
    // contribute only their placeholders.
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        texts << edit->placeholderText() << edit->toPlainText();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(widget))
        texts << edit->placeholderText();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    if (auto *tabs = qobject_cast<QTabWidget *>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    for (const QAction *action : widget->actions())
        texts << action->text() << action->toolTip() << action->statusTip() << action->whatsThis();
    // Null and empty strings compare equal, so both are dropped and the caller's count reflects
    // only texts actually present.
    texts.removeAll(QString());
    return texts;
}

// Words and signs of another desktop: its name, its keys and their symbols, its Dock and Finder.
const QRegularExpression &otherDesktopWords()
{
    // Built once and shared. Word boundaries keep "Mac" and "Cmd" from matching inside longer
    // words. "Command" and "Option" match only when followed by a '-' or '+' joiner and more text,
    // or by " key", so ordinary uses such as "Command palette" pass.
    static const QRegularExpression words(QStringLiteral("macOS|Mac OS|\\bMac\\b|Tahoe|\u2318|\u2325|\\bCmd\\b"
                                                         "|\\bCommand([-+]\\S| key)|\\bOption([-+]\\S| key)"
                                                         "|\\bDock\\b|\\bFinder\\b"));
    return words;
}

} // namespace

// What the window shows in words agrees with what it does: every key named in the settings'
// reference, onboarding, the palette and tooltips is the key the menus bind, the offline
// back end has one name wherever it is named, and no text names another desktop or its keys.
class ShownTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void keysShownAreTheMenusKeys_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("menuPath");
        // Each row names a place, the label it shows there, and the menu path whose shortcut that
        // label's key must equal.
        const QList<std::array<const char *, 3>> rows {
            { "settings", "New sibling / topic", "File/New Topic" },
            { "settings", "Toggle branch creation", "File/New Branch" },
            { "settings", "Duplicate selection", "Edit/Duplicate" },
            { "settings", "Command palette", "View/Command Palette" },
            { "settings", "Search topics", "View/Find..." },
            { "settings", "Toggle outline", "View/Toggle Outline" },
            { "settings", "Toggle AI chat", "View/AI Chat" },
            { "settings", "Presentation mode", "View/Presentation Mode" },
            { "settings", "AI generate", "View/AI Generate..." },
            { "settings", "Zoom to fit", "View/Zoom to Fit" },
            { "onboarding", "Create a new topic", "File/New Topic" },
            { "onboarding", "Zoom to fit everything", "View/Zoom to Fit" },
            { "onboarding", "Chat with AI about your map", "View/AI Chat" },
            { "onboarding", "Generate entire maps from a prompt", "View/AI Generate..." },
            { "onboarding", "Command palette \u2014 quick access to everything", "View/Command Palette" },
            { "onboarding", "Outline view \u2014 see your map as a tree", "View/Toggle Outline" },
            { "onboarding", "Present your map in fullscreen", "View/Presentation Mode" },
            { "onboarding", "Search across all topics", "View/Find..." },
            { "palette", "New Document", "File/New" },
            { "palette", "New Topic", "File/New Topic" },
            { "palette", "New Branch", "File/New Branch" },
            { "palette", "Open", "File/Open..." },
            { "palette", "Save", "File/Save..." },
            { "palette", "Undo", "Edit/Undo" },
            { "palette", "Redo", "Edit/Redo" },
            { "palette", "Duplicate", "Edit/Duplicate" },
            { "palette", "Collapse", "View/Collapse" },
            { "palette", "Expand", "View/Expand" },
            { "palette", "AI Generate Map", "View/AI Generate..." },
            { "palette", "AI Chat", "View/AI Chat" },
            { "palette", "Search", "View/Find..." },
            { "palette", "Toggle Outline", "View/Toggle Outline" },
            { "palette", "Presentation Mode", "View/Presentation Mode" },
            { "palette", "Zoom to Fit", "View/Zoom to Fit" },
            { "toolbar", "Toggle Sidebar", "View/Toggle Left Sidebar" },
            { "toolbar", "Toggle Inspector", "View/Toggle Inspector" },
        };
        // Row names join place and label, so the same label in two places makes two distinct rows.
        for (const auto &[where, label, path] : rows)
            QTest::addRow("%s: %s", where, label) << where << QString::fromUtf8(label) << path;
    }

    void keysShownAreTheMenusKeys()
    {
        QFETCH(QString, where);
        QFETCH(QString, label);
        QFETCH(QString, menuPath);
        WindowHarness h;
        QAction *item = menuItem(h->menuBar(), menuPath);
        QVERIFY(item);
        // A key is required, so an entry with no key on either side cannot pass by comparing two
        // empty texts.
        QVERIFY(!item->shortcut().isEmpty());
        // NativeText is the form the menus display, so the shown text must match that rendering
        // rather than the portable one.
        QCOMPARE(shownKey(h.window.get(), where, label), item->shortcut().toString(QKeySequence::NativeText));
    }

    void theOfflineBackEndHasOneName()
    {
        // The mock provider's own name is the reference every other place is checked against.
        const QString name = MockProvider().name();
        QCOMPARE(name, QStringLiteral("Smart (Offline)"));
        QCOMPARE(ChatProviderInfo::label(QStringLiteral("demo")), name);
        QStringList menuTexts;
        // Exactly one menu entry and one settings option may carry the "demo" provider, each
        // labelled with that name.
        for (const ChatProviderInfo::MenuItem &item : ChatProviderInfo::menuItems({}, false))
            if (item.provider == QLatin1String("demo"))
                menuTexts << item.text;
        QCOMPARE(menuTexts, QStringList { name });
        QStringList pickerLabels;
        for (const SettingsChoices::Option &option : SettingsChoices::aiProviders())
            if (option.value == QLatin1String("demo"))
                pickerLabels << option.label;
        QCOMPARE(pickerLabels, QStringList { name });

        bool shown = true;
        // The onboarding view is built on a local flag, and its labels are then searched for the
        // single offline note.
        OnboardingView onboarding(Binding<bool>::of(shown), 1);
        QStringList notes;
        for (const QLabel *label : onboarding.findChildren<QLabel *>())
            if (label->text().startsWith(QLatin1String("Works offline")))
                notes << label->text();
        QCOMPARE(notes,
            QStringList {
                QStringLiteral("Works offline with Smart (Offline), or connect Claude / OpenAI in Settings.") });
    }

    // The whole application with the on-device model chosen (its note included) and the first
    // start's onboarding up, every window opened by id, and the tables the palette, the settings'
    // key reference and the chat's provider menu show.
    void noShownTextNamesAnotherDesktop()
    {
        AppHarness h(QString(),
            { { QStringLiteral("ai_provider"), QStringLiteral("apple") },
                { QStringLiteral("onboardingShown"), false } });
        // Each extra window must open, or its widgets would be missing from the gathering below.
        for (const QString &id :
            { AppWindows::settingsId(), AppWindows::themeManagerId(), AppWindows::themeBuilderId() })
            QVERIFY(AppWindows::shared().open(id));
        QStringList texts;
        for (QWidget *widget : QApplication::allWidgets())
            texts << widgetTexts(widget);
        for (const CommandItem &item : CommandTable::fixedCommands())
            texts << item.title << item.shortcut;
        for (const ShortcutReference::Row &row : ShortcutReference::rows())
            texts << row.description << row.keys;
        for (const OnboardingPages::FeaturePage &page : OnboardingPages::featurePages())
            for (const OnboardingPages::Feature &feature : page.features)
                texts << feature.description << feature.caption;
        // Warnings and menu labels are requested for each listed provider, including ones not
        // chosen, so texts not currently on screen are checked as well.
        for (const QString &provider :
            { QStringLiteral("apple"), QStringLiteral("claude"), QStringLiteral("openai"), QStringLiteral("demo") })
            texts << ChatProviderInfo::warning(provider, {}, false) << ChatProviderInfo::menuLabel(provider, {}, false);
        for (const ChatProviderInfo::MenuItem &item : ChatProviderInfo::menuItems({}, false))
            texts << item.text;
        // A floor on the count and one known warning show that the gathering reached real content;
        // without them an empty gathering would pass.
        QVERIFY(texts.size() > 200);
        QVERIFY(texts.contains(QStringLiteral("On-device model unavailable \u2014 using Offline mode")));
        for (const QString &text : std::as_const(texts))
            QVERIFY2(!otherDesktopWords().match(text).hasMatch(), qPrintable(text));
        // The extra windows are closed so they do not stay open once the test ends.
        for (const QString &id :
            { AppWindows::settingsId(), AppWindows::themeManagerId(), AppWindows::themeBuilderId() })
            if (QWidget *window = AppWindows::shared().window(id))
                window->close();
    }
};

// A full application object is needed because the tests build windows and menus.
QTEST_MAIN(ShownTextsTest)
#include "tst_ShownTexts.moc"
