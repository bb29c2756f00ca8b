/*
 * Keeps the flat row list in step with the editor. A map change resets the model through a full
 * rebuild, a selection change refreshes only SelectedRole, and a disclosure toggle removes or
 * inserts just that row's branch. Rows hold the topic's index into the map's nodes, so data checks
 * the id there before it answers. The collapsed state in m_expansion is pruned on rebuild and on
 * collapse, so it remembers only rows shown collapsed.
 */
#include "panels/OutlineModel.h"

#include "editor/MindMapViewModel.h"
#include "model/Color.h"
#include "panels/OutlineRowBuilder.h"
#include "widgets/PlainText.h"

#include <QSet>

OutlineModel::OutlineModel(MindMapViewModel &editor, QObject *parent)
    : QAbstractListModel(parent)
    , m_editor(editor)
{
    connect(&editor, &MindMapViewModel::mindMapChanged, this, &OutlineModel::rebuild);
    connect(&editor, &MindMapViewModel::selectedNodeIDsChanged, this, [this] {
        // An empty list has no valid range to report, so nothing is emitted.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), { SelectedRole });
    });
    m_rows = OutlineRowBuilder::build(m_editor, m_expansion);
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const OutlineRow &row = m_rows.at(index.row());
    const MindMap &map = m_editor.mindMap();
    // nodeIndex dates from the last rebuild, and a shorter or reordered node list makes it stale,
    // so the topic found there must still carry the row's id.
    if (row.nodeIndex >= map.nodes.size())
        return {};
    const Node &node = map.nodes.at(row.nodeIndex);
    if (node.id != row.id)
        return {}; // asked between a change of the map and the rebuild it causes
    switch (role) {
    case Qt::DisplayRole:
        return node.title;
    case Qt::ToolTipRole:
        return PlainText::toolTip(node.title);
    case TopicIdRole:
        return row.id;
    case DepthRole:
        return row.depth;
    case HasChildrenRole:
        return row.hasChildren;
    case ExpandedRole:
        return row.expanded;
    case SelectedRole:
        return m_editor.selectedNodeIDs().contains(row.id);
    case FillColorRole:
        return Color::fromHex(node.style.fill);
    case HasNotesRole:
        return !node.notes.isEmpty();
    default:
        return {};
    }
}

QUuid OutlineModel::topicAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QUuid();
}

void OutlineModel::rebuild()
{
    // A reset is used because a map change can move, add or drop rows anywhere in the list.
    beginResetModel();
    m_rows = OutlineRowBuilder::build(m_editor, m_expansion);
    // A collapsed row that left the list forgets its state: shown again, it starts expanded.
    QSet<QList<QUuid>> shownCollapsed;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (!m_rows.at(i).expanded)
            shownCollapsed.insert(OutlineRowBuilder::pathOf(m_rows, i));
    m_expansion.retain([&](quint64, const QList<QUuid> &path) { return shownCollapsed.contains(path); });
    endResetModel();
}

void OutlineModel::toggleExpanded(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).hasChildren)
        return;
    if (m_rows.at(row).expanded)
        collapse(row);
    else
        expand(row);
}

void OutlineModel::collapse(int row)
{
    // end is just past the last row deeper than this one: for depths 0,1,2,1,0 and row 0 it is 4,
    // so rows 1 to 3 go.
    const qsizetype end = OutlineRowBuilder::endOfBranch(m_rows, row);
    // The rows that go forget their own collapsed state.
    QSet<QList<QUuid>> leaving;
    for (qsizetype i = row + 1; i < end; ++i)
        if (!m_rows.at(i).expanded)
            leaving.insert(OutlineRowBuilder::pathOf(m_rows, i));
    if (!leaving.isEmpty())
        m_expansion.retain([&](quint64, const QList<QUuid> &path) { return !leaving.contains(path); });
    m_expansion.collapse(m_rows.at(row).pathKey, OutlineRowBuilder::pathOf(m_rows, row));

    // beginRemoveRows needs at least one row, hence the check.
    if (end > row + 1) {
        beginRemoveRows({}, row + 1, int(end) - 1);
        m_rows.remove(row + 1, end - row - 1);
        endRemoveRows();
    }
    m_rows[row].expanded = false;
    emit dataChanged(index(row), index(row), { ExpandedRole });
}

void OutlineModel::expand(int row)
{
    m_expansion.expand(m_rows.at(row).pathKey, OutlineRowBuilder::pathOf(m_rows, row));
    // Rows under this one that were collapsed were forgotten when this row collapsed, so the
    // listed rows come back expanded all the way down.
    const QList<OutlineRow> below = OutlineRowBuilder::rowsBelow(m_editor, m_expansion, m_rows, row);
    m_rows[row].expanded = true;
    if (!below.isEmpty()) {
        beginInsertRows({}, row + 1, row + int(below.size()));
        // Inserting blank rows and then copying over them opens the gap with a single shift of the
        // later rows.
        m_rows.insert(row + 1, below.size(), OutlineRow());
        std::copy(below.cbegin(), below.cend(), m_rows.begin() + row + 1);
        endInsertRows();
    }
    emit dataChanged(index(row), index(row), { ExpandedRole });
}
