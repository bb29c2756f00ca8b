#pragma once

#include "model/MindMapDocument.h"

#include <QObject>

// The application's one document, observable: the file flows write its map, and the main
// window keeps it equal to the editor state's map (DocumentSync).
class DocumentState : public QObject
{
    Q_OBJECT

public:
    explicit DocumentState(MindMapDocument document = MindMapDocument(), QObject *parent = nullptr);

    const MindMap &mindMap() const { return m_document.mindMap; }
    // Stores the map and announces it, also when it equals the one held.
    void setMindMap(MindMap map);

signals:
    void mindMapChanged();

private:
    MindMapDocument m_document;
};
