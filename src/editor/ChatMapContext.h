#pragma once

#include "editor/AIBranchWalks.h"
#include "editor/TreeInfo.h"

#include <QString>

#include <optional>

struct MindMap;

// The text outline of a map that goes with every chat request, so the back end knows what the
// user is looking at: "Title: ", "Nodes: ", then each root's branch as indented "- " lines with
// the start of each topic's notes in brackets. Characters are user-perceived characters.
namespace ChatMapContext {

// Notes longer than this are cut (without a mark).
constexpr qsizetype notesLimit = 60;
// An outline longer than this is cut and marked with truncationMark.
constexpr qsizetype contextLimit = 3000;
inline const QString truncationMark = QStringLiteral("\n... (truncated)");

// The outline, lines joined with "\n". Each topic is written once, under the first parent the
// walk reaches it from, so a damaged map whose edges form cycles or join branches still gives
// an outline no longer than the map. An id without a topic gives no line and its children are
// not visited. With a characterLimit the walk stops once the text is longer than that: the
// indentation alone of a deep map would otherwise make a text far larger than memory.
QString outline(const MindMap &map, const TreeInfo &info, const AIBranchWalks::Lookup &lookup,
    std::optional<qsizetype> characterLimit = std::nullopt);

// The text cut to its first `limit` characters with truncationMark appended when it is longer.
QString truncated(const QString &text, qsizetype limit = contextLimit);

} // namespace ChatMapContext
