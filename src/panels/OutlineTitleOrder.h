#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class MindMapViewModel;

// The order of the outline's root rows: titles compared as plain text, by the Unicode scalar
// values of their composed (NFC) forms, case-sensitive and independent of the locale.
namespace OutlineTitleOrder {

// True when title a sorts before title b.
bool less(const QString &a, const QString &b);

// The roots of the editor's tree index sorted by their topics' titles, stably from the map's
// order; an id with no topic counts as the empty title.
QList<QUuid> sortedRoots(const MindMapViewModel &editor);

} // namespace OutlineTitleOrder
