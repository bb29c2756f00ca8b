#pragma once

#include <QObject>

class QWidget;

// Keeps an overlay placed over its parent widget as the parent resizes, so a host only has to
// make the overlay its child. Overlays are sized to what they draw, so they never take clicks
// meant for the canvas beside them.
class OverlayPlacement : public QObject
{
    Q_OBJECT

public:
    enum class Edge { top, bottomTrailing };

    // Places overlay along the top edge of its parent (full width) or in its bottom-right corner
    // inset by inset; follows the overlay to every parent it gets.
    OverlayPlacement(QWidget *overlay, Edge edge, int inset = 0);

    // Places the overlay now.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_overlay;
    Edge m_edge;
    int m_inset;
    QObject *m_watchedParent = nullptr;
};
