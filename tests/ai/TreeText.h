#pragma once

#include "ai/AITreeNode.h"

#include <QString>

// A tree written on one line, so tables can state whole trees: Title{notes}[Child,Child[...]].
// A leaf with absent children is its title alone; an empty child list shows as "[]".
inline QString treeText(const AITreeNode &tree)
{
    QString out = tree.title;
    if (tree.notes)
        out += QLatin1Char('{') + *tree.notes + QLatin1Char('}');
    if (tree.children) {
        QStringList parts;
        for (const AITreeNode &c : *tree.children)
            parts.append(treeText(c));
        out += QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}
