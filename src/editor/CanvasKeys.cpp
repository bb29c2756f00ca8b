/*
 * Turns a key press into an editor action. fromQtKey asks the command key table which binding owns
 * a Qt key code, searching bindings in order. decide checks the state, finds that key's table name
 * and requires its modifiers before choosing the action. isMultiLinePaste counts grapheme
 * boundaries in the trimmed text.
 */
#include "editor/CanvasKeys.h"

#include "editor/CommandKeys.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace CanvasKeys {

namespace {

// Each canvas key is the key of one entry of the command key table, which decides its key code
// and the modifiers it wants. Shift+Return (a new sibling) shares the key of Return (edit the
// title) and is told apart by its modifiers.
struct Binding
{
    Key key;
    const QString *name;
};

const Binding bindings[] = {
    { Key::deleteBackward, &CommandKeys::deleteBackward },
    { Key::deleteForward, &CommandKeys::deleteSelection },
    { Key::left, &CommandKeys::moveLeft },
    { Key::right, &CommandKeys::moveRight },
    { Key::up, &CommandKeys::moveUp },
    { Key::down, &CommandKeys::moveDown },
    { Key::a, &CommandKeys::selectAll },
    { Key::c, &CommandKeys::copy },
    { Key::x, &CommandKeys::cut },
    { Key::v, &CommandKeys::paste },
    { Key::returnKey, &CommandKeys::editTitle },
    { Key::tab, &CommandKeys::newChild },
    { Key::space, &CommandKeys::quickLook },
};

const QString *nameOf(Key key)
{
    for (const Binding &b : bindings)
        if (b.key == key)
            return b.name;
    return nullptr;
}

using Kind = Action::Kind;

// While presenting, left and up step back and right and down step forward, with no direction kept;
// otherwise the arrow moves the selection.
Action arrow(const State &state, Kind presentationStep, Direction direction)
{
    if (state.presenting)
        return { presentationStep };
    return { Kind::moveSelection, direction };
}

// Return, Tab and Space act on the first selected topic.
Action onSelectedTopic(const State &state, Kind kind, bool blockedWhilePresenting)
{
    // Space is the only caller passing false, so Quick Look still toggles while presenting.
    if ((blockedWhilePresenting && state.presenting) || !state.hasSelectedTopic)
        return {};
    return { kind };
}

} // namespace

Key fromQtKey(int qtKey)
{
    for (const Binding &b : bindings)
        if (CommandKeys::isKeyOf(*b.name, qtKey))
            return b.key;
    return Key::other;
}

Action decide(Key key, Qt::KeyboardModifiers modifiers, const State &state)
{
    // A focused text field, an inline title editor or an inactive window keeps every key from the
    // canvas, before the key is even looked up.
    if (!state.windowActive || state.textFieldFocused || state.editingInline)
        return {};
    const QString *name = nameOf(key);
    if (!name)
        return {};
    // Checked first, so Return holding newSibling's modifiers adds a sibling instead of starting
    // an edit.
    if (key == Key::returnKey && CommandKeys::holdsModifiersOf(CommandKeys::newSibling, modifiers))
        return onSelectedTopic(state, Kind::addSibling, true);
    if (!CommandKeys::holdsModifiersOf(*name, modifiers))
        return {};
    switch (key) {
    case Key::deleteBackward:
    case Key::deleteForward:
        if (state.presenting || !state.hasSelectedTopic)
            return {};
        return { Kind::deleteSelection };
    case Key::left:
        return arrow(state, Kind::presentationPrevious, Direction::left);
    case Key::up:
        return arrow(state, Kind::presentationPrevious, Direction::up);
    case Key::right:
        return arrow(state, Kind::presentationNext, Direction::right);
    case Key::down:
        return arrow(state, Kind::presentationNext, Direction::down);
    case Key::a:
        return { Kind::selectAll };
    case Key::c:
        return state.hasSelectedTopic ? Action { Kind::copySelection } : Action {};
    case Key::x:
        return state.hasSelectedTopic && !state.presenting ? Action { Kind::cutSelection } : Action {};
    case Key::v:
        return { Kind::smartPaste };
    case Key::returnKey:
        return onSelectedTopic(state, Kind::startInlineEdit, true);
    case Key::tab:
        return onSelectedTopic(state, Kind::addChild, true);
    case Key::space:
        return onSelectedTopic(state, Kind::toggleQuickLook, false);
    case Key::other:
        break;
    }
    return {};
}

bool isMultiLinePaste(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return false;
    // Characters as the user sees them: one emoji is one character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.trimmed());
    int count = 0;
    // Stops at two: the first boundary after the start ends one character. For example, "a\nb"
    // counts 2, while " x\n" trims to "x" and counts only 1.
    while (count < 2 && finder.toNextBoundary() > 0)
        ++count;
    return count >= 2;
}

} // namespace CanvasKeys
