#pragma once

#include <QString>
#include <QStringList>

// The names of the commands posted through the CommandCenter: one constant per command, whose
// text is the name itself. Menus, the palette, the editor and the canvas use these rather than
// spelling the names again.
namespace CommandNames {

inline const QString createNode = QStringLiteral("createNode");
inline const QString createEdge = QStringLiteral("createEdge");
inline const QString openDocument = QStringLiteral("openDocument");
inline const QString saveDocument = QStringLiteral("saveDocument");
inline const QString undo = QStringLiteral("undo");
inline const QString redo = QStringLiteral("redo");
inline const QString zoomToFit = QStringLiteral("zoomToFit"); // object: none, or fitUntilMoved
inline const QString zoomIn = QStringLiteral("zoomIn");
inline const QString zoomOut = QStringLiteral("zoomOut");
inline const QString toggleSearch = QStringLiteral("toggleSearch");
inline const QString toggleOutline = QStringLiteral("toggleOutline");
inline const QString toggleSidebar = QStringLiteral("toggleSidebar");
inline const QString duplicateSelection = QStringLiteral("duplicateSelection");
inline const QString collapseNode = QStringLiteral("collapseNode");
inline const QString expandNode = QStringLiteral("expandNode");
inline const QString applyTreeLayout = QStringLiteral("applyTreeLayout");
inline const QString applyVerticalTreeLayout = QStringLiteral("applyVerticalTreeLayout");
inline const QString applyRadialLayout = QStringLiteral("applyRadialLayout");
inline const QString applyLeftRightLayout = QStringLiteral("applyLeftRightLayout");
inline const QString applyOrgChartLayout = QStringLiteral("applyOrgChartLayout");
inline const QString togglePresentation = QStringLiteral("togglePresentation");
inline const QString toggleCommandPalette = QStringLiteral("toggleCommandPalette");
inline const QString newFromTemplate = QStringLiteral("newFromTemplate"); // object: template name
inline const QString newDocument = QStringLiteral("newDocument");
inline const QString startInlineEdit = QStringLiteral("startInlineEdit"); // object: topic id
inline const QString requestCreateChild = QStringLiteral("requestCreateChild"); // object: topic id
inline const QString autoSaveBeforeQuit = QStringLiteral("autoSaveBeforeQuit");
inline const QString aiGenerate = QStringLiteral("aiGenerate");
inline const QString showOnboarding = QStringLiteral("showOnboarding");
inline const QString toggleAIChat = QStringLiteral("toggleAIChat");
inline const QString toggleInspector = QStringLiteral("toggleInspector");
inline const QString saveDocumentAs = QStringLiteral("saveDocumentAs");
inline const QString importDocument = QStringLiteral("importDocument");
inline const QString exportDocument = QStringLiteral("exportDocument"); // object: format key ("json", "md", ...)
inline const QString openRecentFile = QStringLiteral("openRecentFile"); // object: file URL
inline const QString createRegion = QStringLiteral("createRegion");
inline const QString recolorByBranch = QStringLiteral("recolorByBranch");
inline const QString recolorByTheme = QStringLiteral("recolorByTheme");

// The object of a "zoomToFit" for a map opened as the window starts: the canvas fits the map again
// whenever it changes size (the window manager places and sizes the window later), until the
// user moves the view.
inline const QString fitUntilMoved = QStringLiteral("fitUntilMoved");

// Every name above, in the order listed.
inline QStringList all()
{
    return { createNode, createEdge, openDocument, saveDocument, undo, redo, zoomToFit, zoomIn, zoomOut, toggleSearch,
        toggleOutline, toggleSidebar, duplicateSelection, collapseNode, expandNode, applyTreeLayout,
        applyVerticalTreeLayout, applyRadialLayout, applyLeftRightLayout, applyOrgChartLayout, togglePresentation,
        toggleCommandPalette, newFromTemplate, newDocument, startInlineEdit, requestCreateChild, autoSaveBeforeQuit,
        aiGenerate, showOnboarding, toggleAIChat, toggleInspector, saveDocumentAs, importDocument, exportDocument,
        openRecentFile, createRegion, recolorByBranch, recolorByTheme };
}

} // namespace CommandNames
