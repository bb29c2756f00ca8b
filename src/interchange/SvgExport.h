#pragma once

#include "model/MindMap.h"

#include <QString>

#include <optional>

// A standalone SVG drawing of a map: background, one straight line per tree edge and one
// 120 by 60 box with the title per topic. Without bounds the drawing covers every topic's
// centre with a margin of 100. Never fails.
QString exportSVG(const MindMap &map, std::optional<Rect> bounds = std::nullopt);

// The drawing area when no bounds are given: (0, 0, 800, 600) for a map without topics.
Rect svgAutoBounds(const MindMap &map);

// The line element of one edge; coordinates are taken relative to origin.
QString svgEdgeLine(const Node &from, const Node &to, const EdgeStyle &style, Point origin);

// The group element (box and title) of one topic; coordinates are taken relative to origin.
QString svgNodeGroup(const Node &topic, Point origin);

// The colour text itself when, trimmed, it is "#" and six hexadecimal digits; else "#808080".
QString svgSafeColor(const QString &text);

// A number in the drawing: the shortest decimal that reads back to the same double, in
// positional notation, whole numbers with ".0" (400 gives "400.0"). Not-finite gives "0.0".
QString svgNumber(double value);

// A size in the header: truncated towards zero, saturated to 64 bits; not-a-number gives 0.
QString svgSize(double value);
