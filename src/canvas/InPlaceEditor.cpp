#include "canvas/InPlaceEditor.h"

#include "editor/CommandKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

InPlaceEditor::InPlaceEditor(const QString &text, bool tabSubmits, QWidget *parent)
    : QLineEdit(text, parent)
    , m_tabSubmits(tabSubmits)
{
    setFrame(false);
    selectAll();
}

void InPlaceEditor::submit(bool byTab)
{
    if (m_finished)
        return;
    m_finished = true;
    emit submitted(text(), byTab);
}

void InPlaceEditor::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    emit cancelled();
}

bool InPlaceEditor::event(QEvent *event)
{
    // Tab would otherwise move the focus before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress && m_tabSubmits) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (CommandKeys::isPressOf(CommandKeys::newChild, key->key(), key->modifiers())) {
            submit(true);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InPlaceEditor::keyPressEvent(QKeyEvent *event)
{
    if (CommandKeys::isPressOf(CommandKeys::cancel, event->key(), event->modifiers())) {
        cancel();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit(false);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void InPlaceEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The whole text is selected when the field first takes the keys, so typing replaces it; a
    // field without the focus loses its selection whenever its window is activated again.
    if (!std::exchange(m_focusedOnce, true))
        selectAll();
}

void InPlaceEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu popping up or another window taking over keeps the edit going.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    submit(false);
}
