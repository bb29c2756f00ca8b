#pragma once

#include "model/MindMap.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// Markdown of a map: a heading with the title, then a nested bullet list of topic titles
// (bold) and notes by the tree edges, two spaces of indent per level; every non-empty line of a
// note is indented under its topic's text. Nothing is escaped.
// Fails (nullopt, *error set) only when the text would be longer than maxOutlineTextLength
// (OutlineWalk.h): topics nested thousands deep.
std::optional<QString> exportMarkdown(const MindMap &map, QString *error = nullptr);

// The bullet of one topic with its descendants at an indent depth, sharing the visited set
// with the caller (an empty text when the topic was visited already). Builds its own child
// index, so exportMarkdown doesn't call it per root.
QString markdownBullets(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited);
