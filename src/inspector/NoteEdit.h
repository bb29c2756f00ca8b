#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QTextCursor;
class QTextDocument;

// The note a Notes field's document stands for, kept code unit for code unit. The document
// takes each paragraph break of a note as a separator of its own, whatever the note wrote there
// (a line feed, CR LF, a lone CR, U+2029, U+FDD0 or U+FDD1), and gives every one back as the
// same separator; its plain text even turns no-break spaces and line separators into spaces and
// line feeds. So a separator that stands for anything but a line feed carries what it stands for
// in its character format, which the document's own undo and redo keep with it, and each change
// of the document replaces only its own range of the note (CR LF being two code units for one
// separator). Every other character is the note's own. A separator never joins a lone CR
// before it into CR LF: the note always reads back as the lines the document shows.
class NoteEdit : public QObject
{
    Q_OBJECT

public:
    explicit NoteEdit(QTextDocument *document, QObject *parent = nullptr);

    const QString &note() const { return m_note; }

    // Takes note as what the document shows, just after the document's setPlainText(note):
    // marks its breaks that are not line feeds, outside the document's undo history.
    void adopt(const QString &note);
    // While one is alive, changes of the document are the note being shown, not edits.
    class Showing
    {
    public:
        explicit Showing(NoteEdit &edit)
            : m_edit(edit)
        {
            ++m_edit.m_showing;
        }
        ~Showing() { --m_edit.m_showing; }
        Showing(const Showing &) = delete;
        Showing &operator=(const Showing &) = delete;

    private:
        NoteEdit &m_edit;
    };

    // Where the document's position stands in the note, in code units.
    qsizetype noteOffset(int position) const;
    // The note's code units that the document's positions [from, to) stand for.
    QString noteText(int from, int to) const;
    // The note once the document's positions [from, to) are replaced by text, as insert() does.
    QString noteAfter(int from, int to, const QString &text) const;
    // Replaces the cursor's selection by text, in one step of the document's undo history, each
    // break in text standing for what it is (the note takes text exactly, but for a break that
    // would join a lone CR beside it, which takes a form that stays apart).
    void insert(QTextCursor &cursor, const QString &text);

signals:
    // The note changed by an edit of the document (never by adopt()).
    void edited(const QString &note);

private:
    void documentChanged(int position, int removed, int added);
    // What the document's positions [from, to) stand for, and the separators among them that
    // stand for CR LF.
    QString documentText(int from, int to, QList<int> *crLfs) const;

    QTextDocument *m_document;
    QString m_note;
    // Positions of the separators that stand for CR LF, ascending.
    QList<int> m_crLfs;
    int m_showing = 0;
};
