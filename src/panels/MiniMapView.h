#pragma once

#include "model/MindMap.h"
#include "panels/MiniMapGeometry.h"

#include <QImage>
#include <QWidget>

#include <optional>

class MindMapViewModel;

// The small overview of the whole map in the canvas's bottom-right corner: every topic as a
// dot, every tree edge as a thin line, and the part of the map the canvas shows as a blue
// rectangle. Clicking or dragging in it moves the canvas so the point under the pointer comes
// to the canvas's centre. It draws nothing, and takes no clicks, for a map without topics.
class MiniMapView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize { 160, 110 };

    explicit MiniMapView(MindMapViewModel &editor, QWidget *parent = nullptr);

    // The size of the canvas view. Made a child of the canvas, the mini map follows the
    // canvas's size by itself; set explicitly, that size holds.
    void setCanvasSize(QSizeF size);
    QSizeF canvasSize() const;
    void setMiniMapSize(QSize size);
    QSize miniMapSize() const { return m_miniMapSize; }

    // The geometry of the drawing as it is now; none for a map without topics.
    std::optional<MiniMapGeometry> mapGeometry() const;
    // The picture of edges and dots, made again only after what it shows of the map changed:
    // topic ids, centres and fills, and the ends of the tree edges. A new title, badge or note,
    // or another selection, leaves it as it is.
    const QImage &picture();
    // The selected topics' dots laid over the picture, made again after the selection or the
    // picture changed.
    const QImage &selectionPicture();
    // How many times the picture has been made.
    int pictureBuilds() const { return m_pictureBuilds; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void navigate(QPointF point);
    void mapChanged();
    void invalidatePicture();
    void invalidateSelection();

    MindMapViewModel &m_editor;
    // The topics and edges the picture and geometry were made from (copies share their storage).
    SharedList<Node> m_drawnNodes;
    SharedList<Edge> m_drawnEdges;
    std::optional<QSizeF> m_canvasSize;
    QSize m_miniMapSize = defaultSize;
    QImage m_picture;
    bool m_pictureValid = false;
    double m_pictureScale = 0;
    int m_pictureBuilds = 0;
    QImage m_selection;
    bool m_selectionValid = false;
    double m_selectionScale = 0;
    mutable std::optional<std::optional<MiniMapGeometry>> m_geometry;
    std::optional<QPointF> m_pressPoint;
    bool m_dragging = false;
};
