#pragma once

#include "interchange/ImportError.h"

#include <QString>

// Readable forms of imported maps, so importer tests compare one line of text.
namespace ImportTestHelpers {

// The forest as text: "A(B, C); D" — children in edge order, roots in topic order; an empty
// title shows as '' so that it differs from no topic at all.
QString outline(const MindMap &map);
// Every topic's title and position in topic order: "A@100,100 B@300,100".
QString positions(const MindMap &map);
// Empty when every topic and edge looks as an importer makes them (default style, standard
// edge style, fresh unique ids, edges between existing topics); else what is wrong.
QString shapeProblems(const MindMap &map);
// Bytes of a real file written by another program (tests/fixtures/real).
QByteArray readRealFile(const QString &name);
// The map of a result, or an empty optional (the error is printed as a test warning).
std::optional<MindMap> mapOf(const ImportResult &result);
// The error of a result, or an empty optional.
std::optional<ImportError> errorOf(const ImportResult &result);

} // namespace ImportTestHelpers
