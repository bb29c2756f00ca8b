#include "canvas/InPlaceEditor.h"

#include <QFocusEvent>
#include <QKeyEvent>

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
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            submit(true);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InPlaceEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit(false);
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void InPlaceEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu popping up or another window taking over keeps the edit going.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    submit(false);
}
