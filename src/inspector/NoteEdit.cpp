#include "inspector/NoteEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// What a separator stands for when it is not a line feed.
constexpr int standsForProperty = QTextFormat::UserProperty + 0x4E45;

// How many code units of text at i make one paragraph break as the document reads text (CR LF
// is one), or 0.
qsizetype breakAt(QStringView text, qsizetype i)
{
    switch (text.at(i).unicode()) {
    case u'\r':
        return i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0: // the document's frame marks
    case 0xFDD1:
        return 1;
    default:
        return 0;
    }
}

QString standsFor(const QTextCharFormat &separator)
{
    return separator.hasProperty(standsForProperty) ? separator.stringProperty(standsForProperty)
                                                    : QStringLiteral("\n");
}

// What the separator just before position stands for, or an empty string when there is none.
QString separatorBefore(const QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    return position > 0 && block.position() == position ? standsFor(block.charFormat()) : QString();
}

// What the separator at position stands for, or an empty string when there is none (the one
// ending the document stands for nothing).
QString separatorAt(const QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    const QTextBlock next = block.next();
    return next.isValid() && position == next.position() - 1 ? standsFor(next.charFormat()) : QString();
}

// A lone CR followed by a line feed reads back as one CR LF break. So a break written next to
// a lone CR takes a form that stays a break of its own, and the breaks around keep theirs: a
// line feed after a lone CR is written as a CR, like the line before it ends; a CR (or such a
// line feed) before a line feed is written CR LF.
QString apartFrom(const QString &written, const QString &before, const QString &after)
{
    QString apart = written;
    if (apart == u'\n' && before == u'\r')
        apart = QStringLiteral("\r");
    if (apart == u'\r' && after == u'\n')
        apart = QStringLiteral("\r\n");
    return apart;
}

} // namespace

NoteEdit::NoteEdit(QTextDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &NoteEdit::documentChanged);
}

void NoteEdit::adopt(const QString &note)
{
    const Showing showing(*this);
    m_note = note;
    m_crLfs.clear();
    const bool undoable = m_document->isUndoRedoEnabled();
    m_document->setUndoRedoEnabled(false);
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < note.size(); ++i) {
        const qsizetype length = breakAt(note, i);
        if (!length)
            continue;
        const int position = int(i - m_crLfs.size());
        const QString written = note.mid(i, length);
        if (written != u'\n') {
            QTextCharFormat separator;
            separator.setProperty(standsForProperty, written);
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(separator);
        }
        if (length == 2)
            m_crLfs.append(position);
        i += length - 1;
    }
    cursor.endEditBlock();
    m_document->setUndoRedoEnabled(undoable);
    Q_ASSERT(m_document->characterCount() - 1 + m_crLfs.size() == m_note.size());
}

qsizetype NoteEdit::noteOffset(int position) const
{
    const qsizetype length = m_note.size() - m_crLfs.size(); // the document's, without its end
    if (position >= length)
        return m_note.size();
    return position + (std::lower_bound(m_crLfs.begin(), m_crLfs.end(), position) - m_crLfs.begin());
}

QString NoteEdit::noteText(int from, int to) const
{
    const qsizetype start = noteOffset(from);
    return m_note.mid(start, noteOffset(to) - start);
}

QString NoteEdit::noteAfter(int from, int to, const QString &text) const
{
    return m_note.left(noteOffset(from)) + text + m_note.mid(noteOffset(to));
}

void NoteEdit::insert(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // A character typed next to a separator may have taken its format; what it stands for
    // belongs to that separator alone.
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(standsForProperty);
    plain.clearProperty(QTextFormat::ObjectType);
    const QString following = separatorAt(m_document, cursor.position());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = breakAt(text, i);
        if (!length)
            continue;
        if (i > run)
            cursor.insertText(text.mid(run, i - run), plain);
        QTextCharFormat separator = plain;
        const QString written = apartFrom(text.mid(i, length), separatorBefore(m_document, cursor.position()),
            i + length == text.size() ? following : QString());
        if (written != u'\n')
            separator.setProperty(standsForProperty, written);
        cursor.insertBlock(cursor.blockFormat(), separator);
        i += length - 1;
        run = i + 1;
    }
    if (run < text.size())
        cursor.insertText(text.mid(run), plain);
    cursor.endEditBlock();
}

QString NoteEdit::documentText(int from, int to, QList<int> *crLfs) const
{
    to = std::min(to, m_document->characterCount());
    QString text;
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && from < to; block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        if (from < separator) {
            const int end = std::min(to, separator);
            text += block.text().mid(from - block.position(), end - from);
            from = end;
        }
        if (from == separator && from < to) {
            // The document's last separator ends it and stands for nothing.
            if (const QTextBlock next = block.next(); next.isValid()) {
                QString written = standsFor(next.charFormat());
                // An edit that took away all between a lone CR and a line feed (a deletion,
                // a move) leaves them side by side: the line feed is written CR LF so the
                // two stay two breaks, and is a line feed again once they are apart.
                if (written == u'\n' && block.length() == 1 && separatorBefore(m_document, separator) == u'\r')
                    written = QStringLiteral("\r\n");
                if (written.size() == 2)
                    crLfs->append(separator);
                text += written;
            }
            ++from;
        }
    }
    return text;
}

void NoteEdit::documentChanged(int position, int removed, int added)
{
    if (m_showing)
        return;
    // The document's positions [position, position + removed) were replaced by its positions
    // [position, position + added); the rest is as it was, but for how the separator right
    // after them is written, which depends on what comes before it.
    if (position + added < m_document->characterCount() - 1) {
        ++removed;
        ++added;
    }
    const qsizetype from = noteOffset(position);
    const qsizetype to = noteOffset(position + removed);
    QList<int> crLfs;
    const QString text = documentText(position, position + added, &crLfs);
    const auto first = std::lower_bound(m_crLfs.begin(), m_crLfs.end(), position);
    const auto last = std::lower_bound(first, m_crLfs.end(), position + removed);
    for (auto later = last; later != m_crLfs.end(); ++later)
        *later += added - removed;
    const qsizetype at = first - m_crLfs.begin();
    m_crLfs.erase(first, last);
    m_crLfs.insert(at, crLfs.size(), 0);
    std::copy(crLfs.begin(), crLfs.end(), m_crLfs.begin() + at);

    QString note = m_note.left(from) + text + m_note.mid(to);
    Q_ASSERT(m_document->characterCount() - 1 + m_crLfs.size() == note.size());
    if (note == m_note)
        return;
    m_note = std::move(note);
    emit edited(m_note);
}
