#pragma once

#include <QWidget>

class MindMapViewModel;
class OutlineModel;
class OutlineTreeView;
class QStackedWidget;

// The outline of the map under the sidebar's "Outline" tab: a header, and the topics as an
// indented, collapsible list (or "No topics yet" for an empty map).
class OutlinePanel : public QWidget
{
    Q_OBJECT

public:
    explicit OutlinePanel(MindMapViewModel &editor, QWidget *parent = nullptr);

    OutlineModel &model() const { return *m_model; }
    OutlineTreeView &treeView() const { return *m_tree; }
    // Whether the empty state is shown instead of the list.
    bool showsEmptyState() const;

private:
    void updateEmptyState();

    MindMapViewModel &m_editor;
    OutlineModel *m_model = nullptr;
    OutlineTreeView *m_tree = nullptr;
    QStackedWidget *m_stack = nullptr;
};
