/*
 * These tests host a CommandPalette in a 700 by 600 widget over an editor harness, using a
 * two-topic map and one custom theme stored in a temporary settings file. They send key clicks to
 * the palette's search field and mouse events to its rows, then read back the highlight, the
 * visible rows and the bound presented flag, which is cleared on closing. A PostedCommands
 * recorder captures the names the dispatcher posts. Comparing the map and undo stack shows that
 * posted commands edit nothing themselves. CommandDispatcher::execute is also tested on its own,
 * with table-driven keys.
 */
#include "PanelTestSupport.h"
#include "TestSupport.h"

#include "model/CustomThemeStore.h"
#include "panels/CommandDispatcher.h"
#include "panels/CommandPalette.h"
#include "panels/CommandRow.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

// True only for an Editor type on which showAIPrompt() can be called, checked with a
// requires-expression.
template <typename Editor> constexpr bool hasPromptFlag = requires(Editor &editor)
{
    editor.showAIPrompt();
};

// The command palette: its keys, its rows and the dispatcher behind them.
class CommandPaletteTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Named topics, so tests can look up node ids by title.
        NamedMap names;
        std::unique_ptr<EditorHarness> h;
        // Declared before settings, so the temporary directory exists when the settings path is
        // built from it.
        QTemporaryDir dir;
        std::unique_ptr<SettingsStore> settings;
        std::unique_ptr<CustomThemeStore> themes;
        // Bound to the palette through Binding<bool>::of, so the palette writes false here when it
        // closes; starts true as if the palette were open.
        bool presented = true;
        // Declared after h, settings and themes, so host and its child palette are destroyed
        // before the objects the palette refers to.
        QWidget host;
        CommandPalette *palette = nullptr;

        Fixture()
        {
            // Root with one child A, joined by an edge.
            names.topic("Root").topic("A").edge("Root", "A");
            h = std::make_unique<EditorHarness>(names.map);
            // Settings live in the temporary directory, so theme changes never touch the user's
            // settings.
            settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("themes.ini")));
            themes = std::make_unique<CustomThemeStore>(*settings);
            // Its id "mine" yields the action key theme_custom_mine, used later; background
            // #101010 is what a test checks after applying it.
            CustomTheme mine { QStringLiteral("mine"), QStringLiteral("Mine"), QStringLiteral("#101010"),
                QStringLiteral("#202020"), { { "#AA0000", "#550000", "#FFFFFF", std::nullopt } } };
            themes->append(mine);
            host.resize(700, 600);
            // The palette is parented to host, so showing host shows it and deleting host deletes
            // it.
            palette = new CommandPalette(**h, Binding<bool>::of(presented), *themes, &host);
            host.show();
        }
        // Keys go to the search field, as a user typing would send them; the cast picks the
        // QWidget overload of QTest.
        void key(Qt::Key k) { QTest::keyClick(static_cast<QWidget *>(palette->searchField()), k); }
        void type(const QString &text) { QTest::keyClicks(static_cast<QWidget *>(palette->searchField()), text); }
    };

private slots:
    void opensOnTheFirstFifteenWithTheFieldFocused()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        // Fifteen is the cap on visible rows; the fifteenth fixed command is Tree Layout.
        QCOMPARE(f.palette->rows().size(), 15);
        QCOMPARE(f.palette->rows().first()->item().title, QStringLiteral("AI Generate Map"));
        QCOMPARE(f.palette->rows().last()->item().title, QStringLiteral("Tree Layout"));
        QVERIFY(f.palette->rows().first()->isHighlighted());
        QCOMPARE(f.palette->highlightedIndex(), 0);
        QVERIFY(f.palette->searchField()->hasFocus());
        QCOMPARE(f.palette->width(), CommandPalette::paletteWidth);
        QCOMPARE(f.palette->searchField()->placeholderText(), QStringLiteral("Type a command..."));
    }

    void upAndDownStayWithinTheVisibleRows()
    {
        Fixture f;
        // Up on the first row does not wrap, so the index stays 0.
        f.key(Qt::Key_Up);
        QCOMPARE(f.palette->highlightedIndex(), 0);
        // Twenty presses overshoot the fifteen visible rows and clamp at index 14; moving never
        // closes the palette.
        for (int i = 0; i < 20; ++i)
            f.key(Qt::Key_Down);
        QCOMPARE(f.palette->highlightedIndex(), 14);
        f.key(Qt::Key_Up);
        QCOMPARE(f.palette->highlightedIndex(), 13);
        QVERIFY(f.palette->rows().at(13)->isHighlighted());
        QVERIFY(!f.palette->rows().at(14)->isHighlighted());
        QVERIFY(f.presented);
    }

    // "Animations" off: the list jumps to the highlighted row at once.
    void scrollingJumpsWithAnimationsOff()
    {
        Fixture f;
        // Switched off through the harness's settings before the window is exposed, so scrolling
        // is set up without animation.
        f.h.get()->settings->setValue(QStringLiteral("animationsEnabled"), false);
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        auto *scroll = f.palette->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        // A positive maximum means the fifteen rows are taller than the viewport, so there is
        // something to scroll.
        QVERIFY(bar->maximum() > 0);
        for (int i = 0; i < 14; ++i)
            f.key(Qt::Key_Down);
        // Fourteen Downs reach the last row; without animation the bar is already at its end, with
        // no wait.
        QCOMPARE(bar->value(), bar->maximum());
    }

    void typingFiltersAndResetsTheHighlight()
    {
        Fixture f;
        // The highlight is moved to index 2 first, so the reset to 0 on typing can be seen.
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        f.type(QStringLiteral("layout"));
        QCOMPARE(f.palette->highlightedIndex(), 0);
        const QStringList titles
            = TestSupport::strings(f.palette->rows(), [](const CommandRow *r) { return r->item().title; });
        // Only these four titles contain "layout", and they stay in table order.
        QCOMPARE(titles, (QStringList { "Tree Layout", "Vertical Layout", "Radial Layout", "L/R Layout" }));
    }

    void themeQueryListsRecolorThenThemes()
    {
        Fixture f;
        // Matching ignores case, and the rows are capped at fifteen although more commands match.
        f.type(QStringLiteral("THEME"));
        QCOMPARE(f.palette->rows().size(), 15);
        QCOMPARE(f.palette->rows().first()->item().title, QStringLiteral("Recolor by Theme"));
        QVERIFY(f.palette->rows().at(1)->item().title.startsWith(QStringLiteral("Theme: ")));
        // One Recolor by Theme, one row per built-in theme, and one for the custom theme "mine".
        QCOMPARE(f.palette->filteredCommands().size(), 1 + Theme::builtIn().size() + 1);
    }

    void nothingMatchesNothingRuns()
    {
        Fixture f;
        f.type(QStringLiteral("zzzz"));
        QVERIFY(f.palette->rows().isEmpty());
        // With no rows, Down leaves the index at 0.
        f.key(Qt::Key_Down);
        QCOMPARE(f.palette->highlightedIndex(), 0);
        // Return with nothing to run neither closes the palette nor pushes an undo step.
        f.key(Qt::Key_Return);
        QVERIFY(f.presented); // stays open
        QVERIFY((*f.h)->undoStack().isEmpty());
        f.key(Qt::Key_Escape);
        QVERIFY(!f.presented);
    }

    void returnRunsTheHighlightedCommandThenCloses()
    {
        Fixture f;
        // The recorder is created before any key, so it catches every post.
        PostedCommands posted;
        f.type(QStringLiteral("layout"));
        // Down moves to the second filtered row, Vertical Layout, whose key layoutVertical posts
        // applyVerticalTreeLayout.
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QCOMPARE(posted.names, QStringList { "applyVerticalTreeLayout" });
        QVERIFY(!f.presented);
    }

    void hoverHighlightsAndClickRuns()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        PostedCommands posted;
        CommandRow *row = f.palette->rows().at(3); // New Document
        // A real pointer movement over row 3 is what counts as hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        QCOMPARE(f.palette->highlightedIndex(), 3);
        f.key(Qt::Key_Return);
        QCOMPARE(posted.names, QStringList { "newDocument" });

        // Return closed the palette; the flag is set back so the click can be seen closing it
        // again.
        f.presented = true;
        // Row 10 is the outline command, which posts toggleOutline; the click lands at (2,2) to
        // show that a row's edge is clickable.
        QTest::mouseClick(f.palette->rows().at(10), Qt::LeftButton, {}, QPoint(2, 2)); // Toggle Outline, at an edge
        QCOMPARE(posted.names, (QStringList { "newDocument", "toggleOutline" }));
        QVERIFY(!f.presented);
    }

    // Rows built afresh (on opening, on every keystroke of the query, on scrolling with the keys)
    // may appear under a pointer that has not moved: that is no hover, and Return still runs
    // the first row.
    void aRowAppearingUnderAStillPointerIsNotHighlighted()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        PostedCommands posted;
        CommandRow *row = f.palette->rows().at(3); // New Document
        // An Enter event with no movement, as when a row is rebuilt under a still pointer.
        QEnterEvent enter(QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)), row->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(row, &enter);
        QCOMPARE(f.palette->highlightedIndex(), 0);
        f.key(Qt::Key_Return);
        QVERIFY(posted.names.isEmpty());
        // Return ran row 0, aiGenerate, which opens the prompt sheet without posting.
        QVERIFY((*f.h)->showAIPrompt()); // the first row: AI Generate Map
    }

    void dispatchPosts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("posted");
        // Each palette key paired with the command name it must post.
        const QList<std::pair<const char *, const char *>> table { { "aiChat", "toggleAIChat" },
            { "newDocument", "newDocument" }, { "newNode", "createNode" }, { "newEdge", "createEdge" },
            { "zoomToFit", "zoomToFit" }, { "outline", "toggleOutline" }, { "recolorBranch", "recolorByBranch" },
            { "recolorTheme", "recolorByTheme" }, { "layoutTree", "applyTreeLayout" },
            { "layoutVertical", "applyVerticalTreeLayout" }, { "layoutRadial", "applyRadialLayout" },
            { "layoutLR", "applyLeftRightLayout" }, { "layoutOrg", "applyOrgChartLayout" },
            { "collapse", "collapseNode" }, { "expand", "expandNode" }, { "save", "saveDocument" },
            { "open", "openDocument" }, { "newRegion", "createRegion" } };
        for (const auto &[key, name] : table)
            QTest::newRow(key) << key << name;
    }

    void dispatchPosts()
    {
        QFETCH(QString, key);
        QFETCH(QString, posted);
        EditorHarness h;
        PostedCommands commands;
        const MindMap before = h->mindMap();
        // An empty theme list is passed; none of these keys needs one.
        CommandDispatcher::execute(key, *h, {});
        QCOMPARE(commands.names, QStringList { posted });
        // The recorded object that goes with the post is invalid.
        QVERIFY(!commands.objects.first().isValid());
        // The dispatcher only posts: the map and the undo stack are left as they were.
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
    }

    void unknownKeysDoNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown") << "fly";
        // Keys are matched case-sensitively, so "Undo" is not "undo".
        QTest::newRow("wrong case") << "Undo";
        // Theme keys are resolved against the list passed in, which has no theme "gone".
        QTest::newRow("theme that is gone") << "theme_gone";
        QTest::newRow("posted name, not a key") << "createNode";
    }

    void unknownKeysDoNothing()
    {
        QFETCH(QString, key);
        EditorHarness h;
        PostedCommands commands;
        const MindMap before = h->mindMap();
        // The built-in themes are passed, so a theme key could resolve if it existed.
        CommandDispatcher::execute(key, *h, Theme::builtIn());
        QVERIFY(commands.names.isEmpty());
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
    }

    void editorCommands()
    {
        NamedMap m;
        m.topic("Root").topic("A").topic("B").edge("Root", "A");
        EditorHarness h(m.map);
        // Both ends of the only edge are selected, so duplicating copies two nodes and that edge.
        h->setSelectedNodeIDs(OrderedIdSet { m["Root"], m["A"] });
        CommandDispatcher::execute(QStringLiteral("duplicate"), *h, {});
        CHECK_MAP(*h);
        QCOMPARE(h->copiedNodes().size(), 2);
        QCOMPARE(h->copiedEdges().size(), 1);
        // Three nodes plus the two copies.
        QCOMPARE(h->mindMap().nodes.size(), 5);
        CommandDispatcher::execute(QStringLiteral("delete"), *h, {});
        // Delete removes the two duplicates, which are now selected, leaving 3; undo and redo then
        // move between 5 and 3.
        QCOMPARE(h->mindMap().nodes.size(), 3);
        CommandDispatcher::execute(QStringLiteral("undo"), *h, {});
        QCOMPARE(h->mindMap().nodes.size(), 5);
        CommandDispatcher::execute(QStringLiteral("redo"), *h, {});
        QCOMPARE(h->mindMap().nodes.size(), 3);
        CommandDispatcher::execute(QStringLiteral("search"), *h, {});
        QVERIFY(h->isSearching());
        CommandDispatcher::execute(QStringLiteral("presentation"), *h, {});
        QVERIFY(h->isPresentationMode());
    }

    void themeCommandAppliesTheTheme()
    {
        Fixture f;
        MindMapViewModel &vm = **f.h;
        // A custom theme applies its colors as one undoable step.
        f.palette->execute(QStringLiteral("theme_custom_mine"));
        QCOMPARE(vm.mindMap().canvas.background, QStringLiteral("#101010"));
        QCOMPARE(vm.undoStack().size(), 1);
        f.palette->execute(QStringLiteral("theme_ocean"));
        QCOMPARE(vm.mindMap().canvas.themeId, QStringLiteral("ocean"));
        // The theme list is read when the command runs: a theme deleted meanwhile does nothing.
        f.themes->removeWithId(QStringLiteral("mine"));
        // The key no longer resolves after the removal, so the theme and the undo count stay as
        // they were.
        f.palette->execute(QStringLiteral("theme_custom_mine"));
        QCOMPARE(vm.mindMap().canvas.themeId, QStringLiteral("ocean"));
        QCOMPARE(vm.undoStack().size(), 2);
    }

    void newCustomThemeShowsAtTheEnd()
    {
        Fixture f;
        // The full list before the new theme is added to the store.
        const qsizetype before = f.palette->allCommands().size();
        CustomTheme more { QStringLiteral("more"), QStringLiteral("More"), QStringLiteral("#000000"),
            QStringLiteral("#111111"), { { "#222222", "#333333", "#FFFFFF", std::nullopt } } };
        f.themes->append(more);
        // The store is read again when commands are listed, so the new theme appears without
        // rebuilding the palette.
        const QList<CommandItem> all = f.palette->allCommands();
        QCOMPARE(all.size(), before + 1);
        QCOMPARE(all.last().actionKey, QStringLiteral("theme_custom_more"));
        QCOMPARE(all.last().subtitle, QStringLiteral("Custom theme"));
    }

    void themesOfTheEditorsOwnSettings()
    {
        // An editor kept apart from the user's settings lists its own custom themes, not theirs.
        EditorHarness h;
        // Writes into the harness's own settings, not into a store shared with the palette.
        CustomThemeStore writer(*h.settings);
        writer.append({ QStringLiteral("own"), QStringLiteral("Own"), QStringLiteral("#000000"),
            QStringLiteral("#111111"), { { "#222222", "#333333", "#FFFFFF", std::nullopt } } });
        writer.save();
        bool shown = true;
        // Built with no theme store, the palette reads custom themes from the editor's settings,
        // so the last command is theme_custom_own.
        CommandPalette palette(*h, Binding<bool>::of(shown));
        QCOMPARE(palette.allCommands().last().actionKey, QStringLiteral("theme_custom_own"));
    }

    void aiGenerateOpensThePromptSheet()
    {
        EditorHarness h;
        PostedCommands commands;
        CommandDispatcher::execute(QStringLiteral("aiGenerate"), *h, {});
        QVERIFY(h->showAIPrompt());
        QVERIFY(commands.names.isEmpty()); // nothing is posted
    }
};

// QTEST_MAIN supplies main(); moc output is included because the Q_OBJECT class is defined in this
// .cpp.
QTEST_MAIN(CommandPaletteTest)
#include "tst_CommandPalette.moc"
