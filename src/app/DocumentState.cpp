/*
 * Holds the one document; setMindMap replaces its map and signals every time, equal or not.
 */
#include "app/DocumentState.h"

DocumentState::DocumentState(MindMapDocument document, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
{
}

void DocumentState::setMindMap(MindMap map)
{
    m_document.mindMap = std::move(map);
    emit mindMapChanged();
}
