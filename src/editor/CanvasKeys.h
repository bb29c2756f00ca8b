#pragma once

#include <Qt>

// The canvas keys: which operation a key press asks for, decided from the key, its modifiers
// and the editor's state alone, so the whole table can be checked without events. Which key
// and modifiers each operation takes comes from the command key table (CommandKeys).
namespace CanvasKeys {

// The canvas's keys, named after the keys the table gives them: a, c, x and v are the keys of
// select all, copy, cut and paste.
enum class Key { deleteBackward, deleteForward, left, right, up, down, a, c, x, v, returnKey, tab, space, other };

// The canvas key of a Qt key code; Shift+Tab arrives as Backtab and still counts as Tab.
Key fromQtKey(int qtKey);

// What the handler sees of the application and the editor when a key goes down.
struct State
{
    bool windowActive = true; // the main window is active and no modal dialog is up
    bool textFieldFocused = false;
    bool editingInline = false;
    bool presenting = false;
    bool hasSelectedTopic = false;

    friend bool operator==(const State &, const State &) = default;
};

enum class Direction { left, right, up, down };

// What to do with a key press. Conditional actions are consumed only when they took effect
// (moveSelection found a topic; the pasteboard held multi-line text).
struct Action
{
    enum class Kind {
        pass,
        deleteSelection,
        presentationPrevious,
        presentationNext,
        moveSelection, // conditional
        selectAll, // later
        smartPaste, // conditional, later; else the copied topics, when there are any
        copySelection,
        cutSelection,
        addSibling,
        startInlineEdit, // later
        addChild,
        toggleQuickLook, // later
    };
    Kind kind = Kind::pass;
    Direction direction = Direction::left; // for moveSelection

    friend bool operator==(const Action &, const Action &) = default;
};

// The first rule that applies decides; a key wants the modifiers its table entry holds.
Action decide(Key key, Qt::KeyboardModifiers modifiers, const State &state);

// Whether pasted text opens the smart-paste sheet: it holds a line feed and keeps at least two
// characters once white space and line breaks are trimmed from both ends.
bool isMultiLinePaste(const QString &text);

} // namespace CanvasKeys
