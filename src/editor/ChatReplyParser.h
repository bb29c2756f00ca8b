#pragma once

#include "ai/AITreeNode.h"

#include <QList>
#include <QString>

#include <optional>

// Finds a proposed map in a chat reply: free text that may hold a tree as JSON, often in a code
// fence, sometimes cut off where the back end ran out of room. Pure functions; every problem
// gives none.
namespace ChatReplyParser {

// The tree the reply holds: fences stripped, read from the first "{", a cut-off tail repaired.
// None for plain text, for an object without children, and for a tree followed by more text.
std::optional<AITreeNode> parse(const QString &reply);

// One JSON object of the tree form (white space around it allowed, nothing else), counted as a
// tree only when it has at least one child.
std::optional<AITreeNode> decode(const QString &text);

// The first repair of a value cut off at its end: the brackets and braces it leaves open closed,
// innermost first. None when it ends inside a string or closes what it did not open; a value
// that is complete comes back unchanged (text after it stays, and decoding refuses it).
std::optional<QString> closeTruncatedJSON(const QString &text);

// The second repair, for a value cut off inside an element (a half-written title, a key
// without its value): the text before the last comma inside the value, closed like
// closeTruncatedJSON. A comma after the value has ended is never used, so a tree followed by
// prose never becomes a tree. None when nothing complete is left.
std::optional<QString> repairJSON(const QString &text);

// "Here's **title** with: " and the children's titles joined with ", ".
QString actionSummary(const QString &title, const QList<AITreeNode> &children);

} // namespace ChatReplyParser
