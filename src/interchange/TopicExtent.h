#pragma once

#include "model/MindMap.h"

#include <QList>
#include <QRectF>

#include <optional>

class WorkerThreads;

// Where each topic of a map paints in the export picture, in canvas points: its frame with marks
// and shadow (what the export area must hold), and everything its ink can reach (the frame, the
// title's glyphs and the emoji, which may overhang the box), which decides the strips it is drawn
// into.
struct TopicExtent
{
    QRectF visual;
    QRectF ink;

    // Measured on the workers and the calling thread (laying out a topic measures its text and
    // decodes its image); nothing when memory ran out.
    static std::optional<QList<TopicExtent>> of(const MindMap &map, WorkerThreads &workers);
    static TopicExtent of(const Node &node);
};
