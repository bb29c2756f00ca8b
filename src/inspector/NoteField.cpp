#include "inspector/NoteField.h"

#include "inspector/NoteLayoutBudget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// Whether the field's text control types the key's text, as it decides (QInputControl).
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Return, and Shift+Return too: the field would put a line separator (U+2028) there, which
// shows as a new line but is not one in a plain-text note.
bool startsALine(const QKeyEvent *event)
{
    return event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator);
}

bool hasBreak(const QString &text)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0
            || c.unicode() == 0xFDD1)
            return true;
    return false;
}

} // namespace

NoteField::NoteField(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_edit(document())
{
    connect(&m_edit, &NoteEdit::edited, this, &NoteField::documentEdited);
}

void NoteField::showNote(const QString &note)
{
    const NoteEdit::Showing showing(m_edit);
    setPlainText(note);
    m_edit.adopt(note);
}

std::optional<NoteField::Replacement> NoteField::replacementBy(const QKeyEvent *event) const
{
    // The keys that change the text, in the order the text control tries them, and the range
    // each one replaces.
    QTextCursor cursor = textCursor();
    const auto selection = [&](QString text = QString()) {
        return Replacement { cursor.selectionStart(), cursor.selectionEnd(), std::move(text) };
    };
    const auto previousCodePoint = [&]() -> std::optional<Replacement> {
        if (cursor.hasSelection())
            return selection();
        int from = cursor.position() - 1;
        if (from < 0)
            return std::nullopt;
        const QTextDocument *doc = document();
        if (doc->characterAt(from).isLowSurrogate() && from > 0 && doc->characterAt(from - 1).isHighSurrogate())
            --from;
        return Replacement { from, cursor.position(), {} };
    };
    const auto moved = [&](QTextCursor::MoveOperation move) {
        if (!cursor.hasSelection())
            cursor.movePosition(move, QTextCursor::KeepAnchor);
        return selection();
    };
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier))
        return previousCodePoint();
    if (startsALine(event))
        return selection(QStringLiteral("\n"));
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::Paste))
        return std::nullopt; // a state the field held, or weighed as it arrives
    if (event->matches(QKeySequence::Cut))
        return selection();
    if (event->matches(QKeySequence::Delete))
        return moved(QTextCursor::NextCharacter);
    if (event->matches(QKeySequence::Backspace))
        return previousCodePoint();
    if (event->matches(QKeySequence::DeleteEndOfWord))
        return moved(QTextCursor::NextWord);
    if (event->matches(QKeySequence::DeleteStartOfWord))
        return moved(QTextCursor::PreviousWord);
    if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const QTextBlock block = cursor.block();
        cursor.movePosition(
            cursor.position() == block.position() + block.length() - 2 ? QTextCursor::Right : QTextCursor::EndOfBlock,
            QTextCursor::KeepAnchor);
        return selection();
    }
    if (typesText(event))
        return selection(event->text());
    return std::nullopt;
}

bool NoteField::takes(const Replacement &edit)
{
    const QString after = m_edit.noteAfter(edit.from, edit.to, edit.text);
    const qsizetype at = m_edit.noteOffset(edit.from);
    if (NoteLayoutBudget::affordsEdit(after, at, at + edit.text.size(), font()))
        return true;
    emit tooCostly(after);
    return false;
}

void NoteField::keyPressEvent(QKeyEvent *event)
{
    const std::optional<Replacement> edit = isReadOnly() ? std::nullopt : replacementBy(event);
    if (!edit)
        return QPlainTextEdit::keyPressEvent(event);
    event->accept();
    if (!takes(*edit))
        return;
    m_weighed = true;
    if (startsALine(event)) {
        // A new line is a line feed, whatever the separator before it stands for.
        QTextCursor cursor = textCursor();
        m_edit.insert(cursor, edit->text);
        setTextCursor(cursor);
        ensureCursorVisible();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
    m_weighed = false;
}

void NoteField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    QTextCursor cursor = textCursor();
    const bool replacing = event->replacementStart() != 0 || event->replacementLength() != 0;
    if (isReadOnly() || (commit.isEmpty() && event->replacementLength() <= 0) || (cursor.hasSelection() && replacing))
        return QPlainTextEdit::inputMethodEvent(event);
    // What the commit replaces: the selection, or the input method's own range by the cursor.
    const int end = document()->characterCount() - 1;
    const int from = cursor.hasSelection() ? cursor.selectionStart()
                                           : std::clamp(cursor.position() + event->replacementStart(), 0, end);
    const int to
        = cursor.hasSelection() ? cursor.selectionEnd() : std::clamp(from + event->replacementLength(), from, end);
    if (!takes({ from, to, commit })) {
        event->accept();
        return;
    }
    m_weighed = true;
    if (hasBreak(commit)) {
        // Committed breaks stand for what the input method wrote, as a paste's do; the
        // composition goes on as the event says.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        m_edit.insert(cursor, commit);
        setTextCursor(cursor);
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&composing);
    } else {
        QPlainTextEdit::inputMethodEvent(event);
    }
    m_weighed = false;
}

void NoteField::insertFromMimeData(const QMimeData *source)
{
    // The note takes the text as the clipboard or the drop holds it, every character and
    // break as written, and only if it can still be laid out.
    const QString text = source->text();
    if (text.isNull() || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (!takes({ cursor.selectionStart(), cursor.selectionEnd(), text }))
        return;
    m_weighed = true;
    m_edit.insert(cursor, text);
    m_weighed = false;
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *NoteField::createMimeDataFromSelection() const
{
    // What is copied or dragged is the note's own text, not the document's.
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(m_edit.noteText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void NoteField::documentEdited(const QString &note)
{
    if (m_weighed || NoteLayoutBudget::affords(note, font())) {
        emit edited(note);
        return;
    }
    // A change no key foresaw (the context menu's Cut, say) made the note too costly: it is
    // handed on once the field is done with it.
    QMetaObject::invokeMethod(
        this, [this, note] { emit tooCostly(note); }, Qt::QueuedConnection);
}
