#pragma once

#include <QString>
#include <QStringList>

// How smart paste reads a pasted text: its lines, split at every newline character (line
// feed, carriage return, vertical tab, form feed, next line, line and paragraph separators;
// a carriage return and line feed leave an empty line between them). The editor turns the
// kept lines into topics and the smart-paste sheet counts them, so both read a text alike.
namespace SmartPasteText {

// Every line, as pasted, blank ones included.
QStringList lines(const QString &text);

// The lines that hold more than white space, as pasted (leading white space kept).
QStringList keptLines(const QString &text);

// Whether some line, blank ones included, begins with two spaces, a tab or "- ".
bool hasIndentation(const QString &text);

} // namespace SmartPasteText
