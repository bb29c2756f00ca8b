#pragma once

#include "panels/OutlineDisclosureAnimation.h"

#include <QTreeView>
#include <QUuid>

class OutlineModel;

// The scrolling list of outline rows: a click on a row goes to its topic, a click on its
// chevron collapses or expands it (sliding, while animations are on), a secondary click opens
// the row's context menu.
class OutlineTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit OutlineTreeView(OutlineModel &model, QWidget *parent = nullptr);

    // The context menu of a row, with its five commands.
    QMenu *makeContextMenu(int row, QWidget *parent);
    // The slide of the rows below a row just collapsed or expanded.
    const OutlineDisclosureAnimation &disclosureAnimation() const { return m_disclosure; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restoreCurrentRow();
    // Collapses or expands the row, sliding the rows below into place while animations are on.
    void toggleRow(int row);

    OutlineModel &m_model;
    QUuid m_currentTopic; // the topic of the current row while the rows are listed afresh
    OutlineDisclosureAnimation m_disclosure;
};
