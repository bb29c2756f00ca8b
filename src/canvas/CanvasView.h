#pragma once

#include "canvas/CanvasHitTest.h"
#include "canvas/CanvasInteraction.h"
#include "canvas/CanvasPainter.h"
#include "canvas/CanvasSceneIndex.h"
#include "canvas/RegionLayer.h"

#include "editor/CanvasZoom.h"
#include "model/MindMap.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class BranchModeBanner;
class InPlaceEditor;
class MindMapViewModel;
class QMenu;
class QMimeData;
class NodeQuickLook;
class QVariantAnimation;
class SearchBar;
class SelectionBoxOverlay;

// The zoomable, pannable surface that draws the map and turns pointer gestures on it into calls on
// the editor state. A canvas point p shows at p × zoom + offset. It paints its layers itself
// (regions, edges and relationships, topics) from a spatial index, so a frame costs what is on
// screen, and lays its overlays over them as child widgets.
//
// Implementation files: CanvasView.cpp (state, lifecycle, painting, editor signals),
// CanvasViewGestures.cpp (pointer and pinch gestures), CanvasViewCommands.cpp (command receivers
// and the drop operations), CanvasViewEditing.cpp (in-place editors, regions, context menus and
// images).
class CanvasView : public QWidget
{
    Q_OBJECT

public:
    using EdgeEndpoint = ::EdgeEndpoint;
    // Runs work after a delay in milliseconds on the main thread; tests run it when they choose.
    using Scheduler = std::function<void(int delayMs, std::function<void()> work)>;
    // Asks the user for an image file and calls done with its path, or with "" when the user
    // cancels; done may run after the call has returned.
    using ImageChooser = std::function<void(QWidget *parent, std::function<void(const QString &path)> done)>;

    static constexpr double firstZoom = 1.5;
    static constexpr int centringDelayMs = 150;
    static constexpr double fitPadding = 80;
    static constexpr int fitAnimationMs = 300;
    static constexpr double pinchReportStep = 0.01;
    static constexpr int searchFocusDelayMs = 100;
    static constexpr int titleFocusDelayMs = 50;
    static constexpr QSize miniMapSize { 160, 110 };

    explicit CanvasView(MindMapViewModel *viewModel, QWidget *parent = nullptr);
    ~CanvasView() override;

    MindMapViewModel *viewModel() const { return m_viewModel; }
    const CanvasInteraction &interaction() const { return m_state; }
    const CanvasSceneIndex &sceneIndex() const { return m_index; }
    // The editor state's zoom and offset, and what is drawn (they differ while a fit animates).
    CanvasZoom::Transform transform() const;
    CanvasZoom::Transform drawnTransform() const;
    bool isAnimatingFit() const;

    // Overlay slots for the navigation panels: the breadcrumb bar across the top, the mini map in
    // the bottom-trailing corner. The canvas takes ownership; nullptr removes the current one.
    void setBreadcrumbBar(QWidget *bar);
    QWidget *breadcrumbBar() const { return m_breadcrumbBar; }
    void setMiniMap(QWidget *miniMap);
    QWidget *miniMap() const { return m_miniMap; }
    SearchBar *searchBar() const { return m_searchBar; }
    NodeQuickLook *quickLook() const { return m_quickLook; }
    BranchModeBanner *banner() const { return m_banner; }
    SelectionBoxOverlay *selectionBox() const { return m_selectionBox; }

    void setScheduler(Scheduler scheduler);
    void setImageChooser(ImageChooser chooser);

    // ---- state and lifecycle (CanvasView.cpp)
    double nodeOpacity(const Node &node) const;
    void updateCursor();
    void centerFirstNode(double zoom);
    void leaveBranchModeTap();
    // Opens the inline title editor of a topic that exists and is shown, bringing the topic into
    // view; ends editing.
    void beginTitleEditing(const QUuid &id);
    // Scrolls as little as needed for the topic to show whole, clear of the overlays.
    void revealTopic(const QUuid &id);
    void endTitleEditing();
    // What lies under a view point.
    CanvasHit hitTest(QPointF viewPoint) const;

    // ---- gestures (CanvasViewGestures.cpp)
    void selectInRect(const QRectF &viewRect);
    void backgroundTap();
    void magnifyChanged(double scale);
    void magnifyEnded();

    // ---- commands and drops (CanvasViewCommands.cpp)
    std::optional<QUuid> findNearestNode(QPointF canvasPoint, const QUuid &exclude, double radius) const;
    void handleDropAction(const QUuid &source, QPointF canvasPoint, Qt::KeyboardModifiers modifiers);
    void reconnectEdge(const Edge &edge, EdgeEndpoint end, QPointF canvasPoint);
    void zoomToFitAnimated();
    void zoomIn();
    void zoomOut();
    void startInlineEdit(const QVariant &object);
    void applyLayout(MindMap::Layout layout);
    void createRegionHere();

    // ---- in-place editing, regions, menus and images (CanvasViewEditing.cpp)
    InPlaceEditor *titleEditor() const { return m_titleEditor; }
    InPlaceEditor *regionLabelEditor() const { return m_regionEditor; }
    const RegionLayer::Drag &regionDrag() const { return m_regionDrag; }
    void selectRegion(const QUuid &id);
    void beginRegionRename(const QUuid &id);
    void setRegionColor(const QUuid &id, const QString &color);
    // The context menu of what lies under a view point (a topic or a region), or nullptr; the
    // caller owns it.
    QMenu *contextMenuAt(QPointF viewPoint);
    // The context menu the keyboard asks for (the Menu key, Shift+F10): the first shown selected
    // topic's, below it, once it is scrolled into view; else the selected region's, at its label;
    // else the canvas's, at the view's centre. at receives where it opens (view points); the
    // caller owns the menu.
    QMenu *keyboardContextMenu(QPoint &at);
    void duplicateNode(const QUuid &id);
    void deleteNode(const QUuid &id);
    void chooseImage(const QUuid &topic);
    // Images are decoded on a worker thread and applied here; a failure leaves the topic as it was.
    void loadImage(const QUuid &topic, const QUrl &url);
    void loadImageData(const QUuid &topic, const QByteArray &bytes);
    // A drop of images or image files on a topic: the first item only, an image before a file.
    bool dropOnTopic(const QMimeData *mime, const QUuid &topic);
    // The topic under a view point (its box, handle or collapse button), or a null id.
    QUuid topicAt(QPointF viewPoint) const;

signals:
    void expandWithAIRequested(const QUuid &topic);
    void summarizeRequested(const QUuid &topic);
    void imageApplied(const QUuid &topic);
    void imageRefused(const QUuid &topic, const QString &reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A press and the gesture it may become.
    struct Press
    {
        Qt::MouseButton button = Qt::NoButton;
        QPointF start; // view points
        quint64 time = 0; // the press event's own time (ms), by which taps are paired
        CanvasHit hit;
        bool started = false;
        bool middlePan = false;
    };

    // lifecycle (CanvasView.cpp)
    void onAppearSetup();
    // Whether the view is still the one a fit until moved made (the user has not moved it).
    bool keptFitHolds() const;
    // Fits again at the canvas's size when keptFitHolds(); forgets the kept fit when not.
    void followKeptFit();
    void onDisappearTeardown();
    void installFlagsMonitor();
    void removeFlagsMonitor();
    void observeCommands();
    void forgetCommands();
    void defer(int delayMs, std::function<void()> work);

    // editor signals and repainting (CanvasView.cpp)
    void connectEditor();
    void syncIndex(bool rebuild = false);
    void onSelectionChanged();
    void onOffsetChanged();
    void onZoomChanged();
    void repaintCanvasRects(const QList<QRectF> &canvasRects);
    void closeEditorIfGone();
    // The selected relationship leaves the selection once the map lacks it, as the editor's
    // selection does.
    void dropMissingRelationship();
    void refreshOverlays();
    void layoutOverlays();
    // How far the quick-look card placed at card must move to leave its topic in sight.
    QPoint quickLookClearance(const QRect &card) const;
    // Makes a navigation panel a child overlay of the canvas, placed by layoutOverlays.
    void hostOverlay(QWidget *overlay);
    CanvasSceneIndex::FrameOf frameFunction();
    // The topics of the indexed map that hold a picture.
    QList<QUuid> topicsWithPictures() const;
    CanvasPainter makePainter() const;
    // Takes the corner radius and edge widths from the settings and repaints when they changed.
    void followLookSettings();

    // gestures (CanvasViewGestures.cpp)
    void pressAt(QPointF pos, Qt::MouseButton button, quint64 time);
    void dragTo(QPointF pos, Qt::KeyboardModifiers modifiers);
    void releaseAt(QPointF pos, Qt::KeyboardModifiers modifiers);
    void hoverAt(QPointF pos);
    void tapOn(const CanvasHit &hit, Qt::KeyboardModifiers modifiers, quint64 pressTime);
    void dragChanged(QPointF pos, Qt::KeyboardModifiers modifiers);
    void dragEnded(QPointF pos, Qt::KeyboardModifiers modifiers);
    void backgroundDragChanged(QPointF start, QPointF current, bool pan);
    void backgroundDragEnded(QPointF end);
    void topicTap(const QUuid &id, Qt::KeyboardModifiers modifiers, quint64 pressTime);
    void topicDragChanged(const QUuid &id, Point translation, Qt::KeyboardModifiers modifiers);
    void topicDragEnded(const QUuid &id, Point translation);
    void handleDragChanged(const QUuid &id, Point translation);
    void handleDragEnded(const QUuid &id, Point translation, Qt::KeyboardModifiers modifiers);
    void edgeEndDragChanged(const CanvasHit &hit, Point translation);
    void edgeEndDragEnded(const CanvasHit &hit, Point translation);
    void bendDragEnded(const CanvasHit &hit, Point translation);
    void selectRelationship(const QUuid &id);
    void deleteRelationship(const QUuid &id);
    Point canvasTranslation(QPointF from, QPointF to) const;
    void setSelectionBox(std::optional<QPointF> start, std::optional<QPointF> current);
    void focusCanvas();
    void regionDragChanged(const CanvasHit &hit, QPointF translation);
    void regionDragEnded(const CanvasHit &hit, QPointF translation);
    void regionLabelTap(const QUuid &id, quint64 pressTime);

    // in-place editors (CanvasViewEditing.cpp)
    void openTitleEditor();
    void closeTitleEditor();
    void closeRegionEditor();
    void layoutEditors();
    // context menus
    QMenu *topicMenu(const QUuid &id);
    QMenu *regionMenu(const QUuid &id);
    QMenu *canvasMenu(QPointF viewPoint);
    void popupKeyboardMenu();
    void popupMenu(QMenu *menu, QPoint viewPoint);
    void applyLoadedImage(const QUuid &topic, const std::optional<QImage> &image, const QString &error);

    MindMapViewModel *m_viewModel; // outlives the canvas
    // The view a fit until moved made ("zoomToFit" with fitUntilMoved), while it is kept.
    std::optional<CanvasZoom::Transform> m_keptFit;
    CanvasInteraction m_state;
    CanvasSceneIndex m_index;
    mutable CanvasPaintCaches m_caches;
    MapLook m_look;
    std::optional<Press> m_press;
    std::optional<BendDrag> m_bendDrag;
    double m_pinchScale = 1.0;
    double m_pinchReported = 1.0;

    // What the pixels on screen show, so a change repaints only what differs.
    CanvasZoom::Transform m_shownTransform;
    QSet<QUuid> m_shownSelectedNodes;
    QSet<QUuid> m_shownSelectedEdges;

    QVariantAnimation *m_fitAnimation = nullptr;
    CanvasZoom::Transform m_fitFrom;
    CanvasZoom::Transform m_fitTo;

    QList<int> m_commandTokens;
    Scheduler m_scheduler;
    ImageChooser m_imageChooser;

    RegionLayer::Drag m_regionDrag;
    QUuid m_lastRegionLabelTap;
    quint64 m_lastRegionLabelTapTime = 0; // its press event's time (ms)
    QUuid m_renamingRegionId;
    InPlaceEditor *m_titleEditor = nullptr;
    InPlaceEditor *m_regionEditor = nullptr;

    SelectionBoxOverlay *m_selectionBox = nullptr;
    SearchBar *m_searchBar = nullptr;
    BranchModeBanner *m_banner = nullptr;
    QPointer<QWidget> m_breadcrumbBar;
    QPointer<QWidget> m_miniMap;
    NodeQuickLook *m_quickLook = nullptr;
};
