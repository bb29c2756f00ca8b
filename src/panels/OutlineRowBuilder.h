#pragma once

#include "panels/OutlineExpansion.h"
#include "panels/OutlineRow.h"

#include <QList>

class MindMapViewModel;

// Lists the outline's rows from the editor's map and tree index: root rows in title order,
// each followed by the rows of its children in the order of the tree edges, a child appearing
// once per parent row and never when it is already on the row's path from its root (so loops
// end). Works with an explicit stack: any depth of nesting is fine.
namespace OutlineRowBuilder {

// Every row shown, top to bottom.
QList<OutlineRow> build(const MindMapViewModel &editor, const OutlineExpansion &expansion);

// The rows listed under rows[at] while it is expanded, top to bottom.
QList<OutlineRow> rowsBelow(
    const MindMapViewModel &editor, const OutlineExpansion &expansion, const QList<OutlineRow> &rows, qsizetype at);

// The topic ids on the path of rows[at] from its root row, its own id last.
QList<QUuid> pathOf(const QList<OutlineRow> &rows, qsizetype at);

// Position just past the rows listed under rows[at].
qsizetype endOfBranch(const QList<OutlineRow> &rows, qsizetype at);

} // namespace OutlineRowBuilder
