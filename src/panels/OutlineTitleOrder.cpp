/*
 * Orders outline titles by comparing their NFC forms code point by code point. sortedRoots
 * computes each root's key once, then stable-sorts the roots by those keys.
 */
#include "panels/OutlineTitleOrder.h"

#include "editor/MindMapViewModel.h"

#include <algorithm>

namespace {

// The scalar values of the composed form. Text without characters that composition can change
// (everything below U+0300) is already composed.
QList<uint> scalars(const QString &title)
{
    // toUcs4 joins surrogate pairs, so keys compare by code point rather than by UTF-16 unit; e.g.
    // "Zebra" sorts before "apple" because 0x5A < 0x61.
    const bool plain = std::all_of(title.cbegin(), title.cend(), [](QChar c) { return c.unicode() < 0x300; });
    return plain ? title.toUcs4() : title.normalized(QString::NormalizationForm_C).toUcs4();
}

} // namespace

namespace OutlineTitleOrder {

bool less(const QString &a, const QString &b)
{
    const QList<uint> x = scalars(a);
    const QList<uint> y = scalars(b);
    return std::lexicographical_compare(x.cbegin(), x.cend(), y.cbegin(), y.cend());
}

QList<QUuid> sortedRoots(const MindMapViewModel &editor)
{
    const MindMap &map = editor.mindMap();
    struct Keyed
    {
        QList<uint> key;
        QUuid id;
    };
    QList<Keyed> keyed;
    keyed.reserve(editor.treeInfo().roots.size());
    for (const QUuid &id : editor.treeInfo().roots) {
        const qsizetype i = editor.indexOfNode(id);
        // A root without a node gets an empty key, which sorts before every non-empty title; under
        // stable_sort, equal keys keep the map's order.
        keyed.append({ i < 0 ? QList<uint>() : scalars(map.nodes.at(i).title), id });
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return std::lexicographical_compare(a.key.cbegin(), a.key.cend(), b.key.cbegin(), b.key.cend());
    });
    QList<QUuid> ids;
    ids.reserve(keyed.size());
    for (const Keyed &k : keyed)
        ids.append(k.id);
    return ids;
}

} // namespace OutlineTitleOrder
