#pragma once

#include "inspector/NoteEdit.h"

#include <QPlainTextEdit>

#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QMimeData;

// The Notes field: edits a note the text engine can lay out at once (NoteLayoutBudget). Every
// edit changes only its own range of the note (NoteEdit), and is weighed before the field takes
// it: one that would make the note too costly to lay out (a long paste, the key that joins two
// long paragraphs) never reaches the field's layout, and is handed on whole as tooCostly.
class NoteField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NoteField(QWidget *parent = nullptr);

    // The note as the field shows it, and as the user's edits left it.
    const QString &note() const { return m_edit.note(); }
    // Shows note, which the budget affords, with an undo history of its own; reports nothing.
    void showNote(const QString &note);

signals:
    // The user edited the note: note is the whole of it.
    void edited(const QString &note);
    // An edit would make the note too costly for the field: note is the whole of it as edited;
    // the field took none of it.
    void tooCostly(const QString &note);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // A range of the document and the text a key puts there.
    struct Replacement
    {
        int from = 0;
        int to = 0;
        QString text;
    };
    std::optional<Replacement> replacementBy(const QKeyEvent *event) const;
    // Whether the field can take this edit: if not, it is handed on as tooCostly.
    bool takes(const Replacement &edit);
    void documentEdited(const QString &note);

    NoteEdit m_edit;
    bool m_weighed = false; // the change under way was weighed before it reached the document
};
