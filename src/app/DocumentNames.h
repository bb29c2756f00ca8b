#pragma once

#include <QString>

#include <functional>

// The names the file flows give files: auto-save names in the default folder, the ".mindmap"
// rule of Save As, suggested names in the panels, and the titles of recent documents.
namespace DocumentNames {

// The document extension, without a dot.
inline constexpr char extension[] = "mindmap";
// The longest base of an auto-saved file name, in UTF-8 bytes, before its extension.
inline constexpr int maxBaseBytes = 200;

// A map title made safe as a file name: "Untitled" for an empty title, "/" replaced by "-",
// control characters dropped, cut at a character boundary to at most maxBytes UTF-8 bytes.
QString safeBaseName(const QString &title, int maxBytes = maxBaseBytes);

// The file a never-saved map is auto-saved to in folder: "<base>.mindmap", else the first of
// "<base> 1.mindmap", "<base> 2.mindmap", ... for which exists answers false.
QString autoSavePath(
    const QString &folder, const QString &title, const std::function<bool(const QString &path)> &exists);

// The path Save As writes for the chosen path: kept when its extension is "mindmap" in any
// case, else with its extension (if any) replaced by ".mindmap".
QString withDocumentExtension(const QString &chosenPath);

// The name a panel suggests for the map: its safe base name, a dot and the extension.
QString suggestedName(const QString &title, const QString &extension);

// A recent document's menu title: its file name without the last extension.
QString recentTitle(const QString &path);

} // namespace DocumentNames
