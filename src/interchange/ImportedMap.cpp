/*
 * Builds a map that holds only the given title, for an importer to fill.
 */
#include "interchange/ImportedMap.h"

MindMap ImportedMap::start(const QString &title)
{
    MindMap map;
    map.title = title;
    map.nodes.clear();
    map.edges.clear();
    return map;
}
