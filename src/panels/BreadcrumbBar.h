#pragma once

#include "panels/BreadcrumbLayout.h"
#include "panels/BreadcrumbPath.h"

#include <QWidget>

class MindMapViewModel;

// The thin translucent bar along the top of the canvas: the path of topics from a root to the
// first selected topic, each crumb a button that goes to its topic, and, while presenting,
// the position in the presentation ("5/12"). A path too deep for the bar shows its root, a gap
// and its deepest crumbs. Hidden, and taking no clicks, while nothing is
// selected. The canvas that hosts it places it along its top edge.
class BreadcrumbBar : public QWidget
{
    Q_OBJECT

public:
    explicit BreadcrumbBar(MindMapViewModel &editor, QWidget *parent = nullptr);

    // The crumbs shown: the whole path, or its root, a gap and its deepest crumbs.
    const QList<Crumb> &path() const { return m_path; }
    // Where each part is drawn in the bar as it is now.
    BreadcrumbLayout currentLayout() const;
    // The text of the presentation counter, or empty outside the presentation mode.
    QString counterText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    double counterWidth() const;
    static QFont crumbFont(bool last);
    static QFont counterFont();

    MindMapViewModel &m_editor;
    QList<Crumb> m_path;
};
