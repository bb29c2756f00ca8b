/*
 * Mirrors maps between the document and the editor through their change signals.
 */
#include "app/DocumentSync.h"

#include "app/DocumentState.h"
#include "editor/MindMapViewModel.h"

DocumentSync::DocumentSync(DocumentState *document, MindMapViewModel *editor, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_editor(editor)
{
    connect(editor, &MindMapViewModel::mindMapChanged, this, &DocumentSync::copyToDocument);
    connect(document, &DocumentState::mindMapChanged, this, &DocumentSync::copyToEditor);
}

void DocumentSync::copyToDocument()
{
    // setMindMap signals even an equal map, so this check is what stops each copy from bouncing
    // back.
    if (!(m_document->mindMap() == m_editor->mindMap()))
        m_document->setMindMap(m_editor->mindMap());
}

void DocumentSync::copyToEditor()
{
    if (!(m_editor->mindMap() == m_document->mindMap()))
        m_editor->setMindMap(m_document->mindMap());
}
