#include "editor/CanvasKeys.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace CanvasKeys {

Key fromQtKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Key::deleteBackward;
    case Qt::Key_Delete:
        return Key::deleteForward;
    case Qt::Key_Left:
        return Key::left;
    case Qt::Key_Right:
        return Key::right;
    case Qt::Key_Up:
        return Key::up;
    case Qt::Key_Down:
        return Key::down;
    case Qt::Key_A:
        return Key::a;
    case Qt::Key_C:
        return Key::c;
    case Qt::Key_X:
        return Key::x;
    case Qt::Key_V:
        return Key::v;
    case Qt::Key_Return:
        return Key::returnKey;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::tab;
    case Qt::Key_Space:
        return Key::space;
    default:
        return Key::other;
    }
}

namespace {

using Kind = Action::Kind;

Action arrow(const State &state, Kind presentationStep, Direction direction)
{
    if (state.presenting)
        return { presentationStep };
    return { Kind::moveSelection, direction };
}

// Return, Tab and Space act on the first selected topic.
Action onSelectedTopic(const State &state, Kind kind, bool blockedWhilePresenting)
{
    if ((blockedWhilePresenting && state.presenting) || !state.hasSelectedTopic)
        return {};
    return { kind };
}

} // namespace

Action decide(Key key, Qt::KeyboardModifiers modifiers, const State &state)
{
    if (!state.windowActive || state.textFieldFocused || state.editingInline)
        return {};
    const bool command = modifiers & Qt::ControlModifier;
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
        return command ? Action { Kind::selectAll } : Action {};
    case Key::c:
        return command && state.hasSelectedTopic ? Action { Kind::copySelection } : Action {};
    case Key::x:
        return command && state.hasSelectedTopic && !state.presenting ? Action { Kind::cutSelection } : Action {};
    case Key::v:
        return command ? Action { Kind::smartPaste } : Action {};
    case Key::returnKey:
        return onSelectedTopic(state, (modifiers & Qt::ShiftModifier) ? Kind::addSibling : Kind::startInlineEdit, true);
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
    while (count < 2 && finder.toNextBoundary() > 0)
        ++count;
    return count >= 2;
}

} // namespace CanvasKeys
