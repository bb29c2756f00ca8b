#pragma once

#include <QWidget>

class QMainWindow;

// A layer over the whole main window (toolbar included), kept at the window's size: a black
// backdrop at the given opacity under content that subclasses place in layoutContent().
// Hidden until shown; while shown it takes every click that its content does not.
class WindowOverlay : public QWidget
{
    Q_OBJECT

public:
    WindowOverlay(QMainWindow *host, double backdropOpacity);

    // Top of the window's content area (below menu bar and toolbar), in overlay coordinates.
    int contentTop() const;

signals:
    // A click on the backdrop itself, outside the content.
    void backdropClicked();

protected:
    virtual void layoutContent() { }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitHost();

    QMainWindow *m_host;
    double m_backdropOpacity;
};
