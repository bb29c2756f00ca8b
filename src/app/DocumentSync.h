#pragma once

#include <QObject>

class DocumentState;
class MindMapViewModel;

// Keeps the document's map and the editor state's map equal: a change on either side is
// copied to the other unless the two are already equal (dates aside), which also ends the
// echo of each copy.
class DocumentSync : public QObject
{
    Q_OBJECT

public:
    DocumentSync(DocumentState *document, MindMapViewModel *editor, QObject *parent = nullptr);

private:
    void copyToDocument();
    void copyToEditor();

    DocumentState *m_document;
    MindMapViewModel *m_editor;
};
