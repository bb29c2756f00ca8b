#pragma once

#include "model/MindMap.h"

#include <QString>

// The map every importer fills: the default new map with the importer's title and with
// its own root topic removed, so only imported topics remain.
struct ImportedMap
{
    static MindMap start(const QString &title);
};
