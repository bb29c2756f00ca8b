#pragma once

#include "panels/OutlineExpansion.h"
#include "panels/OutlineRow.h"

#include <QAbstractListModel>
#include <QList>

class MindMapViewModel;

// The outline's rows as an item model: one flat row per listed topic, top to bottom, with its
// depth and disclosure in roles, so a view shows any size or depth of tree without building a
// widget, or a tree of model indexes, per topic. Rebuilt from the editor state whenever the
// map changes; only the expansion of rows is its own.
class OutlineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        TopicIdRole = Qt::UserRole + 1, // QUuid
        DepthRole, // int
        HasChildrenRole, // bool: the row shows a disclosure chevron
        ExpandedRole, // bool
        SelectedRole, // bool: the topic is among the selected topics
        FillColorRole, // QColor of the topic's fill
        HasNotesRole, // bool
    };

    explicit OutlineModel(MindMapViewModel &editor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QList<OutlineRow> &rows() const { return m_rows; }
    QUuid topicAt(int row) const;
    MindMapViewModel &editor() const { return m_editor; }

    // Collapses an expanded row or expands a collapsed one; nothing for a row without children.
    void toggleExpanded(int row);
    // Lists the rows afresh from the editor state.
    void rebuild();

private:
    void collapse(int row);
    void expand(int row);

    MindMapViewModel &m_editor;
    OutlineExpansion m_expansion;
    QList<OutlineRow> m_rows;
};
