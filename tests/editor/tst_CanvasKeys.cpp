/*
 * Checks the canvas keyboard handling in three layers: the mapping from Qt key codes to
 * CanvasKeys::Key, the decision table CanvasKeys::decide(key, modifiers, state) and the multi-line
 * paste check, then real presses through the harness's handleKeyDown on a small map. Each
 * end-to-end test builds a Fixture with topic R and its children A and B, R selected and the
 * input-active predicate forced true. Inline editing, quick look, select all and the smart-paste
 * sheet only show after runLater delivers posted events. m_edits records every "startInlineEdit"
 * command through an observer registered once in initTestCase, and init empties it before each
 * test.
 */
#include "EditorTestSupport.h"
#include "editor/CanvasKeys.h"
#include "editor/CommandCenter.h"

#include <QClipboard>
#include <QGuiApplication>

// The canvas key table, and what each decided action does to the editor.
class CanvasKeysTest : public QObject
{
    Q_OBJECT

    using Key = CanvasKeys::Key;
    using Kind = CanvasKeys::Action::Kind;
    using Direction = CanvasKeys::Direction;
    using State = CanvasKeys::State;

    // Topic IDs carried by each "startInlineEdit" command, in arrival order; init clears it so a
    // test sees only its own requests.
    QList<QUuid> m_edits;
    // Context object given to the CommandCenter observer; as a member it lives as long as the test
    // object, which spans every test.
    QObject m_context;

    // R with children A and B; R selected; the keys act.
    struct Fixture
    {
        // Declared before h on purpose: h's initializer calls build(m), and members are built in
        // declaration order, so m must already exist.
        NamedMap m;
        EditorHarness h;
        // The predicate is forced true because an inactive window makes every key pass on (see the
        // "window inactive" table row).
        Fixture()
            : h(build(m))
        {
            h->setInputActivePredicate([] { return true; });
            h->setSelectedNodeIDs(OrderedIdSet { m["R"] });
        }
        static MindMap build(NamedMap &m)
        {
            // R sits at the origin with A up and to the right (y -50) and B down and to the right
            // (y 50); the edges R→A then R→B give R two children in that order.
            m.topic("R", 0, 0).topic("A", 200, -50).topic("B", 200, 50).edge("R", "A").edge("R", "B");
            return m.map;
        }
        // Returns whether the editor handled the key; false means the key passes on to the rest of
        // the window.
        bool press(int key, Qt::KeyboardModifiers mods = {}) { return h->handleKeyDown(key, mods); }
    };

    // Delivers events posted during a key press, so actions the editor defers take effect before
    // the next assertion; without it those assertions still see the old state.
    static void runLater() { QCoreApplication::sendPostedEvents(); }

private slots:
    // Registered once for the whole run rather than per test; init only has to clear what it
    // collected.
    void initTestCase()
    {
        CommandCenter::shared().observe(
            "startInlineEdit", &m_context, [this](const QVariant &object) { m_edits << object.value<QUuid>(); });
    }
    void init() { m_edits.clear(); }

    // Backtab maps to the same tab key as Tab, so Shift+Tab is only told apart by its modifiers.
    // Keys the canvas does not use, such as Escape and B, map to other.
    void qtKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Key>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << Key::deleteBackward;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << Key::deleteForward;
        QTest::newRow("Left") << int(Qt::Key_Left) << Key::left;
        QTest::newRow("Right") << int(Qt::Key_Right) << Key::right;
        QTest::newRow("Up") << int(Qt::Key_Up) << Key::up;
        QTest::newRow("Down") << int(Qt::Key_Down) << Key::down;
        QTest::newRow("A") << int(Qt::Key_A) << Key::a;
        QTest::newRow("C") << int(Qt::Key_C) << Key::c;
        QTest::newRow("X") << int(Qt::Key_X) << Key::x;
        QTest::newRow("V") << int(Qt::Key_V) << Key::v;
        QTest::newRow("Return") << int(Qt::Key_Return) << Key::returnKey;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Key::tab;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Key::tab;
        QTest::newRow("Space") << int(Qt::Key_Space) << Key::space;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Key::other;
        QTest::newRow("B") << int(Qt::Key_B) << Key::other;
    }
    void qtKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(Key, key);
        QCOMPARE(CanvasKeys::fromQtKey(qtKey), key);
    }

    // sel and empty differ only in their last field, which the "no topic" rows use; every other
    // state is sel with one flag changed, so each row shows the effect of that flag alone.
    void table_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<State>("state");
        QTest::addColumn<CanvasKeys::Action>("action");
        const Qt::KeyboardModifiers none;
        const State sel { true, false, false, false, true };
        const State empty { true, false, false, false, false };
        State presenting = sel;
        presenting.presenting = true;
        State textField = sel;
        textField.textFieldFocused = true;
        State inlineEdit = sel;
        inlineEdit.editingInline = true;
        State inactive = sel;
        inactive.windowActive = false;
        // A default-constructed Action is the "not handled" result: the key passes on.
        const CanvasKeys::Action pass;
        // Kinds that carry no direction are built with the default left, so only moveSelection
        // rows state one.
        const auto act = [](Kind k, Direction d = Direction::left) { return CanvasKeys::Action { k, d }; };
        // Text field focus, inline editing and an inactive window each pass on keys that sel would
        // otherwise act on.
        QTest::newRow("text field: pass") << Key::tab << none << textField << pass;
        QTest::newRow("inline editing: pass") << Key::deleteBackward << none << inlineEdit << pass;
        QTest::newRow("window inactive: pass") << Key::space << none << inactive << pass;
        QTest::newRow("Backspace") << Key::deleteBackward << none << sel << act(Kind::deleteSelection);
        QTest::newRow("Delete") << Key::deleteForward << none << sel << act(Kind::deleteSelection);
        // Delete needs a topic, and it is off while presenting.
        QTest::newRow("Delete, no topic") << Key::deleteForward << none << empty << pass;
        QTest::newRow("Delete, presenting") << Key::deleteBackward << none << presenting << pass;
        QTest::newRow("Left") << Key::left << none << sel << act(Kind::moveSelection, Direction::left);
        // Arrows act even with no topic selected: moving the selection does not need a starting
        // topic.
        QTest::newRow("Up, nothing selected") << Key::up << none << empty << act(Kind::moveSelection, Direction::up);
        QTest::newRow("Right") << Key::right << none << sel << act(Kind::moveSelection, Direction::right);
        QTest::newRow("Down") << Key::down << none << sel << act(Kind::moveSelection, Direction::down);
        // While presenting, the arrows step through slides instead: left and up go back, right and
        // down go forward.
        QTest::newRow("Left, presenting") << Key::left << none << presenting << act(Kind::presentationPrevious);
        QTest::newRow("Up, presenting") << Key::up << none << presenting << act(Kind::presentationPrevious);
        QTest::newRow("Right, presenting") << Key::right << none << presenting << act(Kind::presentationNext);
        QTest::newRow("Down, presenting") << Key::down << none << presenting << act(Kind::presentationNext);
        // Ctrl+A works with no topic and ignores an added Shift; a bare A passes on.
        QTest::newRow("Ctrl+A") << Key::a << Qt::KeyboardModifiers(Qt::ControlModifier) << empty
                                << act(Kind::selectAll);
        QTest::newRow("Ctrl+Shift+A") << Key::a << (Qt::ControlModifier | Qt::ShiftModifier) << sel
                                      << act(Kind::selectAll);
        QTest::newRow("A") << Key::a << none << sel << pass;
        // Ctrl+V is decided as smartPaste even with nothing selected; whether anything happens
        // depends on the clipboard and on copied topics (see pasteOpensTheSheet and
        // copyCutAndPasteTopics).
        QTest::newRow("Ctrl+V") << Key::v << Qt::KeyboardModifiers(Qt::ControlModifier) << empty
                                << act(Kind::smartPaste);
        QTest::newRow("V") << Key::v << none << sel << pass;
        QTest::newRow("Ctrl+C") << Key::c << Qt::KeyboardModifiers(Qt::ControlModifier) << sel
                                << act(Kind::copySelection);
        // Copy needs a selected topic; cut is also blocked while presenting or while a text field
        // has focus.
        QTest::newRow("Ctrl+C, no topic") << Key::c << Qt::KeyboardModifiers(Qt::ControlModifier) << empty << pass;
        QTest::newRow("C") << Key::c << none << sel << pass;
        QTest::newRow("Ctrl+X") << Key::x << Qt::KeyboardModifiers(Qt::ControlModifier) << sel
                                << act(Kind::cutSelection);
        QTest::newRow("Ctrl+X, presenting")
            << Key::x << Qt::KeyboardModifiers(Qt::ControlModifier) << presenting << pass;
        QTest::newRow("Ctrl+X, text field")
            << Key::x << Qt::KeyboardModifiers(Qt::ControlModifier) << textField << pass;
        // Return starts inline editing and Shift+Return adds a sibling; both need a topic and are
        // off while presenting.
        QTest::newRow("Return") << Key::returnKey << none << sel << act(Kind::startInlineEdit);
        QTest::newRow("Shift+Return") << Key::returnKey << Qt::KeyboardModifiers(Qt::ShiftModifier) << sel
                                      << act(Kind::addSibling);
        QTest::newRow("Return, no topic") << Key::returnKey << none << empty << pass;
        QTest::newRow("Return, presenting") << Key::returnKey << none << presenting << pass;
        QTest::newRow("Tab") << Key::tab << none << sel << act(Kind::addChild);
        // Shift+Tab gives addChild like Tab: the modifier does not change the action.
        QTest::newRow("Shift+Tab") << Key::tab << Qt::KeyboardModifiers(Qt::ShiftModifier) << sel
                                   << act(Kind::addChild);
        QTest::newRow("Tab, no topic") << Key::tab << none << empty << pass;
        QTest::newRow("Tab, presenting") << Key::tab << none << presenting << pass;
        // Space toggles quick look even while presenting, but needs a topic.
        QTest::newRow("Space") << Key::space << none << sel << act(Kind::toggleQuickLook);
        QTest::newRow("Space, presenting") << Key::space << none << presenting << act(Kind::toggleQuickLook);
        QTest::newRow("Space, no topic") << Key::space << none << empty << pass;
        // A modifier does not make an unused key act.
        QTest::newRow("other key") << Key::other << Qt::KeyboardModifiers(Qt::ControlModifier) << sel << pass;
    }
    void table()
    {
        QFETCH(Key, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(State, state);
        QFETCH(CanvasKeys::Action, action);
        QCOMPARE(CanvasKeys::decide(key, mods, state), action);
    }

    // A line feed alone is not enough: text whose only content is one character does not count,
    // even an emoji of two UTF-16 code units, while two characters on separate lines do.
    void multiLinePaste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("two lines") << "one\ntwo" << true;
        QTest::newRow("one letter between line feeds") << "\na\n" << false;
        QTest::newRow("no line feed") << "one two" << false;
        QTest::newRow("one emoji between line feeds") << "\n\U0001F600\n" << false;
        QTest::newRow("two letters") << "a\nb" << true;
    }
    void multiLinePaste()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(CanvasKeys::isMultiLinePaste(text), opens);
    }

    // An edge selection with no topic leaves Backspace unhandled and both edges in place; once A
    // is selected, Delete removes it and the map must still pass the harness's map checks.
    void deleteKeys()
    {
        Fixture f;
        f.h->setSelectedNodeIDs({});
        f.h->setSelectedEdgeIDs(OrderedIdSet { f.h->mindMap().edges.first().id });
        QVERIFY(!f.press(Qt::Key_Backspace)); // an edge alone does not react
        QCOMPARE(f.h->mindMap().edges.size(), 2);
        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["A"] });
        QVERIFY(f.press(Qt::Key_Delete));
        QVERIFY(!f.h->nodeWithID(f.m["A"]));
        CHECK_MAP(*f.h);
    }

    // Right from R selects A, which lies to its right. From A, Up finds nothing higher and passes
    // on. While presenting, Left from R wraps to B and Down from B wraps back to R.
    void arrows()
    {
        Fixture f;
        QVERIFY(f.press(Qt::Key_Right));
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { f.m["A"] });
        QVERIFY(!f.press(Qt::Key_Up)); // nothing above: the key passes on
        f.h->togglePresentation();
        QVERIFY(f.press(Qt::Key_Left)); // steps back from R to the last slide
        QCOMPARE(f.h->currentPresentationNodeID(), f.m["B"]);
        QVERIFY(f.press(Qt::Key_Down));
        QCOMPARE(f.h->currentPresentationNodeID(), f.m["R"]);
    }

    void returnAndTab()
    {
        Fixture f;
        QVERIFY(f.press(Qt::Key_Return));
        QVERIFY(m_edits.isEmpty()); // posted after the key has been handled
        // Only after the posted events run does the request for R arrive.
        runLater();
        QCOMPARE(m_edits, QList<QUuid> { f.m["R"] });

        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["A"], f.m["B"] });
        // Qt reports Shift+Tab as Key_Backtab, so the press is sent in that form; with A and B
        // both selected only one child is added.
        QVERIFY(f.press(Qt::Key_Backtab, Qt::ShiftModifier));
        QCOMPARE(f.h->mindMap().nodes.size(), 4); // one child, of one of them
        CHECK_MAP(*f.h);

        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["A"] });
        // Shift+Return on A adds a topic under A's parent R, which goes from two children to
        // three.
        QVERIFY(f.press(Qt::Key_Return, Qt::ShiftModifier));
        QCOMPARE(f.h->treeInfo().children.value(f.m["R"]).size(), 3); // a sibling of A
        CHECK_MAP(*f.h);

        // Presenting blocks the editing keys: each passes on and the topic count stays the same.
        f.h->togglePresentation();
        const qsizetype count = f.h->mindMap().nodes.size();
        QVERIFY(!f.press(Qt::Key_Tab));
        QVERIFY(!f.press(Qt::Key_Return));
        QVERIFY(!f.press(Qt::Key_Delete));
        QCOMPARE(f.h->mindMap().nodes.size(), count);
    }

    // "Tab key creates child node" off: Tab is no canvas key; switched on again, it is at once.
    void tabFollowsItsSetting()
    {
        Fixture f;
        // The setting is read at each press: with it off, Tab passes on and nothing reaches the
        // undo stack; turning it on makes the next Tab add a child.
        f.h.settings->setValue("createChildOnTab", false);
        QVERIFY(!f.press(Qt::Key_Tab));
        QCOMPARE(f.h->mindMap().nodes.size(), 3);
        QVERIFY(f.h->undoStack().isEmpty());
        f.h.settings->setValue("createChildOnTab", true);
        QVERIFY(f.press(Qt::Key_Tab));
        QCOMPARE(f.h->mindMap().nodes.size(), 4);
    }

    // The title editor is asked for only while its topic exists and is on show.
    void returnSkipsMissingOrFoldedTopics_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("collapsed");
        QTest::addColumn<bool>("posted");
        QTest::newRow("visible") << "A"
                                 << "" << true;
        QTest::newRow("collapsed itself") << "R"
                                          << "R" << true;
        QTest::newRow("folded away") << "A"
                                     << "R" << false;
        QTest::newRow("deleted") << "gone"
                                 << "" << false;
    }
    // Return is handled in every row; only whether the inline-edit request is posted changes.
    // Collapsing R hides A, but R itself stays on show.
    void returnSkipsMissingOrFoldedTopics()
    {
        QFETCH(QString, selected);
        QFETCH(QString, collapsed);
        QFETCH(bool, posted);
        Fixture f;
        // "gone" stands for a fresh UUID that no topic in the map has.
        const QUuid id = selected == "gone" ? QUuid::createUuid() : f.m[selected];
        // An empty name means no topic is collapsed.
        if (!collapsed.isEmpty())
            f.h->toggleCollapse(f.m[collapsed]);
        f.h->setSelectedNodeIDs(OrderedIdSet { id });
        QVERIFY(f.press(Qt::Key_Return));
        runLater();
        QCOMPARE(m_edits, posted ? QList<QUuid> { id } : QList<QUuid> {});
    }

    // While presenting, the first Space toggles quick look on the selected R after the posted
    // events run. Toggling another topic switches quick look to it, and toggling that same topic
    // again clears it.
    void spaceTogglesQuickLook()
    {
        Fixture f;
        f.h->togglePresentation();
        QVERIFY(f.press(Qt::Key_Space));
        QVERIFY(f.h->quickLookNodeID().isNull());
        runLater();
        QCOMPARE(f.h->quickLookNodeID(), f.m["R"]);
        f.h->toggleQuickLook(f.m["A"]);
        QCOMPARE(f.h->quickLookNodeID(), f.m["A"]);
        f.h->toggleQuickLook(f.m["A"]);
        QVERIFY(f.h->quickLookNodeID().isNull());
    }

    // A bare A passes on; Ctrl+A selects all three topics in map order R, A, B and keeps the
    // existing edge selection of one edge.
    void selectAll()
    {
        Fixture f;
        f.h->setSelectedEdgeIDs(OrderedIdSet { f.h->mindMap().edges.first().id });
        QVERIFY(!f.press(Qt::Key_A));
        QVERIFY(f.press(Qt::Key_A, Qt::ControlModifier));
        runLater();
        QCOMPARE(f.h->selectedNodeIDs(), (OrderedIdSet { f.m["R"], f.m["A"], f.m["B"] }));
        QCOMPARE(f.h->selectedEdgeIDs().size(), 1);
    }

    // The sheet opens only for multi-line text; the row with leading and trailing spaces and a
    // final line feed checks that the text reaches the sheet unchanged.
    void pasteOpensTheSheet_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("opens");
        QTest::newRow("two lines") << "  first\nsecond  \n" << true;
        QTest::newRow("one letter") << "\na\n" << false;
        QTest::newRow("one line") << "first second" << false;
        QTest::newRow("nothing on the clipboard") << "" << false;
    }
    void pasteOpensTheSheet()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, opens);
        Fixture f;
        QGuiApplication::clipboard()->setText(clipboard);
        // Without Ctrl, V passes on whatever the clipboard holds.
        QVERIFY(!f.press(Qt::Key_V));
        // With no topics copied, Ctrl+V is handled only when the sheet opens; otherwise it passes
        // on.
        QCOMPARE(f.press(Qt::Key_V, Qt::ControlModifier), opens);
        runLater();
        QCOMPARE(f.h->showSmartPaste(), opens);
        QCOMPARE(f.h->smartPasteText(), opens ? clipboard : QString());
    }

    // Topics copied with Ctrl+C (or cut with Ctrl+X) come back with Ctrl+V unless the system
    // clipboard holds text for the smart-paste sheet; each is one undo step.
    void copyCutAndPasteTopics()
    {
        Fixture f;
        // Single-line text keeps the sheet shut, so Ctrl+V can only paste copied topics.
        QGuiApplication::clipboard()->setText(QStringLiteral("one line"));
        QVERIFY(!f.press(Qt::Key_V, Qt::ControlModifier)); // nothing copied yet: the key passes on
        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["A"] });
        QVERIFY(f.press(Qt::Key_C, Qt::ControlModifier));
        QVERIFY(f.h->undoStack().isEmpty());
        QVERIFY(f.press(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(f.h->mindMap().nodes.size(), 4);
        QCOMPARE(f.h->undoStack().size(), 1);
        const Node copy = f.h->mindMap().nodes.last();
        QCOMPARE(copy.title, topicOf(*f.h, f.m["A"]).title);
        QCOMPARE(f.h->selectedNodeIDs(), OrderedIdSet { copy.id });
        CHECK_MAP(*f.h);

        f.h->setSelectedNodeIDs(OrderedIdSet { f.m["B"] });
        QVERIFY(f.press(Qt::Key_X, Qt::ControlModifier));
        QVERIFY(!f.h->nodeWithID(f.m["B"]));
        QCOMPARE(f.h->undoStack().size(), 2);
        QVERIFY(f.press(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(f.h->mindMap().nodes.last().title, QStringLiteral("B"));
        CHECK_MAP(*f.h);

        QGuiApplication::clipboard()->setText(QStringLiteral("first\nsecond"));
        const qsizetype count = f.h->mindMap().nodes.size();
        QVERIFY(f.press(Qt::Key_V, Qt::ControlModifier)); // the sheet wins over the copied topics
        runLater();
        QVERIFY(f.h->showSmartPaste());
        QCOMPARE(f.h->mindMap().nodes.size(), count);
    }

    // Inline editing and then a false input-active predicate each make Tab pass on, and neither
    // adds a topic.
    void inactiveWindowOrInlineEditing()
    {
        Fixture f;
        f.h->setEditingInline(true);
        QVERIFY(!f.press(Qt::Key_Tab));
        f.h->setEditingInline(false);
        f.h->setInputActivePredicate([] { return false; });
        QVERIFY(!f.press(Qt::Key_Tab));
        QCOMPARE(f.h->mindMap().nodes.size(), 3);
    }
};

// QTEST_MAIN is used here instead of the GUI-less variant in the chat test, because these tests
// reach the system clipboard through QGuiApplication.
QTEST_MAIN(CanvasKeysTest)
#include "tst_CanvasKeys.moc"
