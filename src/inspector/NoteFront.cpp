#include "inspector/NoteFront.h"

#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

NoteFront::NoteFront(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Read-only as it is, the field would still put an input method's text in place of its
    // selection: the map would never see it, and the user's typing would be lost.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void NoteFront::setText(const QString &text)
{
    if (toPlainText() != text)
        setPlainText(text);
}

bool NoteFront::reachesWindow(int qtKey, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    // Alt with a letter opens a menu of the menu bar; a menu changes nothing until chosen from.
    if (modifiers == Qt::AltModifier)
        return true;
    namespace N = CommandNames;
    static const QString windowKeys[] = { N::newDocument, N::openDocument, N::saveDocument, N::saveDocumentAs,
        CommandKeys::quit, CommandKeys::settings, N::toggleAIChat, N::toggleCommandPalette, N::toggleSearch,
        N::toggleOutline, N::toggleSidebar, N::toggleInspector, N::togglePresentation, N::zoomToFit, N::zoomIn,
        N::zoomOut, CommandKeys::cancel };
    const QKeyCombination pressed(modifiers, Qt::Key(qtKey));
    for (const QString &name : windowKeys) {
        const QKeySequence keys = CommandKeys::of(name);
        if (!keys.isEmpty() && keys[0] == pressed)
            return true;
    }
    return false;
}

bool NoteFront::event(QEvent *event)
{
    // Claimed before the window's shortcuts (undo, duplicate, new topic...) can act on it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!reachesWindow(key->key(), key->modifiers())) {
            key->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void NoteFront::keyPressEvent(QKeyEvent *event)
{
    // Selecting, copying and moving through the text are the field's own; the rest ends here.
    QPlainTextEdit::keyPressEvent(event);
    if (!reachesWindow(event->key(), event->modifiers()))
        event->accept();
}

QVariant NoteFront::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QPlainTextEdit::inputMethodQuery(query);
}

void NoteFront::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}
