#pragma once

#include <QPointF>
#include <QWidget>

// The rubber-band rectangle over the canvas: a child widget the size of the box, so moving it
// repaints only what the box covered. It takes no mouse events.
class SelectionBoxOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionBoxOverlay(QWidget *parent = nullptr);

    // Shows the box between two corners in the parent's coordinates.
    void setCorners(QPointF start, QPointF current);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointF m_start;
    QPointF m_current;
};
