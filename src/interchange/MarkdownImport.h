#pragma once

#include "interchange/ImportError.h"

#include <QByteArray>

// Reads a Markdown file into a new map: headings of level 2 and deeper and "- " / "* "
// bullets become topics nested by level, the first-level heading names the map, every
// other line is skipped, and so is every line of a fenced code block. Fails only for bytes
// that are not UTF-8 (invalidData).
ImportResult importMarkdown(const QByteArray &bytes);

// The grid placement of imported Markdown topics (see ImportGrid), in place.
void layoutImportedMarkdown(MindMap &map);
