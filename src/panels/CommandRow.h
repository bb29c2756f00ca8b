#pragma once

#include "panels/CommandItem.h"

#include <QWidget>

// One row of the command palette: symbol, title over subtitle, and the shortcut badge; drawn
// on the accent colour while highlighted. The whole row takes clicks.
class CommandRow : public QWidget
{
    Q_OBJECT

public:
    CommandRow(const CommandItem &item, int index, QWidget *parent = nullptr);

    const CommandItem &item() const { return m_item; }
    int index() const { return m_index; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    QSize sizeHint() const override;

signals:
    void hovered(int index);
    void activated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CommandItem m_item;
    int m_index;
    bool m_highlighted = false;
};
