#include "editor/CommandKeys.h"

#include "editor/CommandNames.h"

#include <QHash>

namespace CommandKeys {

QKeySequence of(const QString &name)
{
    static const QHash<QString, QKeySequence> keys = [] {
        const auto ctrl = Qt::CTRL;
        const auto shiftCtrl = Qt::SHIFT | Qt::CTRL;
        using namespace CommandNames;
        return QHash<QString, QKeySequence> {
            { newDocument, ctrl | Qt::Key_N },
            { createNode, shiftCtrl | Qt::Key_N },
            { createEdge, ctrl | Qt::Key_E },
            { openDocument, ctrl | Qt::Key_O },
            { saveDocument, ctrl | Qt::Key_S },
            { saveDocumentAs, shiftCtrl | Qt::Key_S },
            { quit, ctrl | Qt::Key_Q },
            { undo, ctrl | Qt::Key_Z },
            { redo, shiftCtrl | Qt::Key_Z },
            { cut, ctrl | Qt::Key_X },
            { copy, ctrl | Qt::Key_C },
            { paste, ctrl | Qt::Key_V },
            { selectAll, ctrl | Qt::Key_A },
            { duplicateSelection, ctrl | Qt::Key_D },
            { settings, ctrl | Qt::Key_Comma },
            { collapseNode, ctrl | Qt::Key_BracketLeft },
            { expandNode, ctrl | Qt::Key_BracketRight },
            { aiGenerate, shiftCtrl | Qt::Key_G },
            { toggleAIChat, shiftCtrl | Qt::Key_L },
            { toggleCommandPalette, ctrl | Qt::Key_K },
            { toggleSearch, ctrl | Qt::Key_F },
            { toggleOutline, shiftCtrl | Qt::Key_O },
            { toggleSidebar, Qt::ALT | Qt::CTRL | Qt::Key_S },
            { toggleInspector, shiftCtrl | Qt::Key_I },
            { togglePresentation, shiftCtrl | Qt::Key_P },
            { zoomToFit, ctrl | Qt::Key_0 },
            { zoomIn, ctrl | Qt::Key_Equal },
            { zoomOut, ctrl | Qt::Key_Minus },
            { newChild, QKeySequence(Qt::Key_Tab) },
            { deleteSelection, QKeySequence(Qt::Key_Delete) },
            { quickLook, QKeySequence(Qt::Key_Space) },
            { cancel, QKeySequence(Qt::Key_Escape) },
        };
    }();
    return keys.value(name);
}

} // namespace CommandKeys
