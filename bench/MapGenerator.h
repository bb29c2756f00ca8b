#pragma once

#include "model/MindMap.h"

#include <QString>

// Builds large maps deterministically from a seed, for measuring.
namespace MapGenerator {

enum class Shape {
    balanced, // every topic has up to five children, filled level by level
    chain, // each topic is the only child of the one before
    fan, // one root with every other topic as its child
};

QString shapeName(Shape shape);

// A map of `count` topics of the given shape. Every topic has a title and notes; every
// hundredth topic carries a small embedded PNG image. Ids, positions and texts depend only on
// the seed.
MindMap generate(Shape shape, int count, quint64 seed = 42);

// The same tree as FreeMind text (nested <node TEXT=...>), for the importer figures.
QByteArray freeMindText(const MindMap &map);
// The same tree as Freeplane writes rich text: every note as a <richcontent TYPE="NOTE"> page,
// and every tenth title as a <richcontent TYPE="NODE"> page instead of a TEXT attribute.
QByteArray freeMindRichText(const MindMap &map);
// The same tree as OPML without indentation (nested <outline text=... _note=...>), for an
// importer figure where the outline export refuses the map's depth.
QByteArray opmlText(const MindMap &map);

} // namespace MapGenerator
