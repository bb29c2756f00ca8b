/*
 * Builds one ordered table of command names and their key sequences on first use, and both a
 * by-name lookup hash and the name list are drawn from it. The press tests look up a name's
 * sequence and compare only its first key: the key code and the modifiers are checked separately,
 * and the modifier check accepts extra modifiers.
 */
#include "editor/CommandKeys.h"

#include "editor/CommandNames.h"

#include <QHash>
#include <QList>

#include <utility>

namespace CommandKeys {

namespace {

using Entry = std::pair<QString, QKeySequence>;

const QList<Entry> &table()
{
    // Built once, on the first call, and kept for the process; names() returns the names in the
    // order of this list.
    static const QList<Entry> entries = [] {
        const auto ctrl = Qt::CTRL;
        const auto shiftCtrl = Qt::SHIFT | Qt::CTRL;
        using namespace CommandNames;
        return QList<Entry> {
            { newDocument, ctrl | Qt::Key_N },
            { createNode, shiftCtrl | Qt::Key_N },
            { createEdge, ctrl | Qt::Key_E },
            { openDocument, ctrl | Qt::Key_O },
            { saveDocument, ctrl | Qt::Key_S },
            { saveDocumentAs, shiftCtrl | Qt::Key_S },
            { quit, ctrl | Qt::Key_Q },
            { undo, ctrl | Qt::Key_Z },
            { redo, shiftCtrl | Qt::Key_Z },
            { cut, ctrl | Qt::Key_X },
            { copy, ctrl | Qt::Key_C },
            { paste, ctrl | Qt::Key_V },
            { selectAll, ctrl | Qt::Key_A },
            { duplicateSelection, ctrl | Qt::Key_D },
            { settings, ctrl | Qt::Key_Comma },
            { collapseNode, ctrl | Qt::Key_BracketLeft },
            { expandNode, ctrl | Qt::Key_BracketRight },
            { aiGenerate, shiftCtrl | Qt::Key_G },
            { toggleAIChat, shiftCtrl | Qt::Key_L },
            { toggleCommandPalette, ctrl | Qt::Key_K },
            { toggleSearch, ctrl | Qt::Key_F },
            { toggleOutline, shiftCtrl | Qt::Key_O },
            { toggleSidebar, Qt::ALT | Qt::CTRL | Qt::Key_S },
            { toggleInspector, shiftCtrl | Qt::Key_I },
            { togglePresentation, shiftCtrl | Qt::Key_P },
            { zoomToFit, ctrl | Qt::Key_0 },
            { zoomIn, ctrl | Qt::Key_Equal },
            { zoomOut, ctrl | Qt::Key_Minus },
            { newChild, QKeySequence(Qt::Key_Tab) },
            { newSibling, QKeySequence(Qt::SHIFT | Qt::Key_Return) },
            { editTitle, QKeySequence(Qt::Key_Return) },
            { deleteSelection, QKeySequence(Qt::Key_Delete) },
            { deleteBackward, QKeySequence(Qt::Key_Backspace) },
            { quickLook, QKeySequence(Qt::Key_Space) },
            { moveLeft, QKeySequence(Qt::Key_Left) },
            { moveRight, QKeySequence(Qt::Key_Right) },
            { moveUp, QKeySequence(Qt::Key_Up) },
            { moveDown, QKeySequence(Qt::Key_Down) },
            { cancel, QKeySequence(Qt::Key_Escape) },
        };
    }();
    return entries;
}

} // namespace

QKeySequence of(const QString &name)
{
    // Built from the table on the first lookup. QHash::insert replaces an existing value, so if a
    // name appeared twice the later key would win.
    static const QHash<QString, QKeySequence> keys = [] {
        QHash<QString, QKeySequence> byName;
        for (const auto &[name, keys] : table())
            byName.insert(name, keys);
        return byName;
    }();
    // A name missing from the table gives an empty QKeySequence, which isKeyOf and
    // holdsModifiersOf treat as having no key.
    return keys.value(name);
}

QStringList names()
{
    QStringList list;
    for (const auto &entry : table())
        list.append(entry.first);
    return list;
}

bool isKeyOf(const QString &name, int qtKey)
{
    const QKeySequence keys = of(name);
    // Backtab becomes Tab so that Shift+Tab still matches an entry whose key is Tab; only the
    // first key of the sequence is compared.
    if (qtKey == Qt::Key_Backtab)
        qtKey = Qt::Key_Tab;
    return !keys.isEmpty() && keys[0].key() == qtKey;
}

bool holdsModifiersOf(const QString &name, Qt::KeyboardModifiers modifiers)
{
    const QKeySequence keys = of(name);
    if (keys.isEmpty())
        return false;
    // This is a subset test. For saveDocumentAs, wanted is Shift|Ctrl: Ctrl alone gives Ctrl,
    // which is not wanted, so the test fails, while Ctrl|Shift|Alt keeps Shift|Ctrl and passes.
    const Qt::KeyboardModifiers wanted = keys[0].keyboardModifiers();
    return (modifiers & wanted) == wanted;
}

bool isPressOf(const QString &name, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Shift is added because Backtab means Shift+Tab. A Tab entry without modifiers, such as
    // newChild, still matches, because extra modifiers are allowed.
    if (qtKey == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    return isKeyOf(name, qtKey) && holdsModifiersOf(name, modifiers);
}

} // namespace CommandKeys
