#pragma once

#include "model/MindMap.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// OPML 2.0 outline of a map: titles and notes nested by the tree edges, two spaces of indent
// per level. Fails (nullopt, *error set) only when the text, counting titles and notes before
// XML escaping, would be longer than maxOutlineTextLength (OutlineWalk.h): topics nested
// thousands deep.
std::optional<QString> exportOPML(const MindMap &map, QString *error = nullptr);

// The outline element of one topic with its descendants at an indent depth, sharing the
// visited set with the caller (an empty text when the topic was visited already). Builds
// its own child index, so exportOPML doesn't call it per root.
QString opmlOutline(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited);
