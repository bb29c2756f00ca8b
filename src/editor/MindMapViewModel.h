#pragma once

#include "ai/AICancellation.h"
#include "ai/ChatMessage.h"
#include "editor/CanvasKeys.h"
#include "editor/HeldKeys.h"
#include "editor/NodeArrangement.h"
#include "editor/OrderedIdSet.h"
#include "editor/ScrollInput.h"
#include "editor/TreeInfo.h"
#include "model/MindMap.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class AIProvider;
class AIService;
namespace AIBranchWalks {
struct Content;
}
class CanvasEventMonitor;
class KeyStore;
class QWheelEvent;
class SettingsStore;
struct Theme;

Q_DECLARE_METATYPE(MindMap)

// The editor state: owns the map being edited and everything the editor knows about it
// (selection, undo history, clipboard, save location). Views read it and change the map only
// through it. Every write of the map goes through the replacement rule (see setMindMap).
//
// Implementation files by concern: MindMapViewModel.cpp (ownership and indexes),
// ...Undo.cpp (undo, redo, save bookkeeping), ...Selection.cpp (selection, deletion, regions),
// ...Structure.cpp (topic creation and field edits), ...Links.cpp (edges and relationships),
// ...Theming.cpp (themes, branch colours, tapers), ...Layout.cpp, ...Clipboard.cpp,
// ...Scroll.cpp (scroll wheel and zoom), ...SmartPaste.cpp, ...Lens.cpp (focus lens),
// ...Presentation.cpp, ...Search.cpp, ...Collapse.cpp (collapsing, arrow keys, centring),
// ...Keys.cpp (canvas keys), ...CanvasEdits.cpp (drags and in-place edits on the canvas).
class MindMapViewModel : public QObject
{
    Q_OBJECT

    // ---- published state (every assignment notifies, also with an equal value)
    Q_PROPERTY(MindMap mindMap READ mindMap WRITE setMindMap NOTIFY mindMapChanged)
    Q_PROPERTY(OrderedIdSet selectedNodeIDs READ selectedNodeIDs WRITE setSelectedNodeIDs NOTIFY selectedNodeIDsChanged)
    Q_PROPERTY(OrderedIdSet selectedEdgeIDs READ selectedEdgeIDs WRITE setSelectedEdgeIDs NOTIFY selectedEdgeIDsChanged)
    Q_PROPERTY(QUuid selectedRegionID READ selectedRegionID WRITE setSelectedRegionID NOTIFY selectedRegionIDChanged)
    Q_PROPERTY(QSizeF canvasOffset READ canvasOffset WRITE setCanvasOffset NOTIFY canvasOffsetChanged)
    Q_PROPERTY(double canvasZoom READ canvasZoom WRITE setCanvasZoom NOTIFY canvasZoomChanged)
    Q_PROPERTY(
        bool isEdgeCreationMode READ isEdgeCreationMode WRITE setEdgeCreationMode NOTIFY isEdgeCreationModeChanged)
    Q_PROPERTY(QUuid edgeCreationSourceID READ edgeCreationSourceID WRITE setEdgeCreationSourceID NOTIFY
            edgeCreationSourceIDChanged)
    Q_PROPERTY(
        OrderedIdSet collapsedNodeIDs READ collapsedNodeIDs WRITE setCollapsedNodeIDs NOTIFY collapsedNodeIDsChanged)
    Q_PROPERTY(bool isEditingInline READ isEditingInline WRITE setEditingInline NOTIFY isEditingInlineChanged)
    Q_PROPERTY(QUuid quickLookNodeID READ quickLookNodeID WRITE setQuickLookNodeID NOTIFY quickLookNodeIDChanged)
    Q_PROPERTY(bool isDirty READ isDirty WRITE setDirty NOTIFY isDirtyChanged)
    Q_PROPERTY(bool showSmartPaste READ showSmartPaste WRITE setShowSmartPaste NOTIFY showSmartPasteChanged)
    Q_PROPERTY(QString smartPasteText READ smartPasteText WRITE setSmartPasteText NOTIFY smartPasteTextChanged)
    Q_PROPERTY(FocusLens activeLens READ activeLens WRITE setActiveLens NOTIFY activeLensChanged)
    Q_PROPERTY(
        bool isPresentationMode READ isPresentationMode WRITE setPresentationMode NOTIFY isPresentationModeChanged)
    Q_PROPERTY(int presentationNodeIndex READ presentationNodeIndex WRITE setPresentationNodeIndex NOTIFY
            presentationNodeIndexChanged)
    Q_PROPERTY(bool isSearching READ isSearching WRITE setSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QList<QUuid> searchResultIDs READ searchResultIDs WRITE setSearchResultIDs NOTIFY searchResultIDsChanged)
    Q_PROPERTY(int searchResultIndex READ searchResultIndex WRITE setSearchResultIndex NOTIFY searchResultIndexChanged)
    Q_PROPERTY(bool showAIPrompt READ showAIPrompt WRITE setShowAIPrompt NOTIFY showAIPromptChanged)
    Q_PROPERTY(bool aiIsGenerating READ aiIsGenerating WRITE setAIIsGenerating NOTIFY aiIsGeneratingChanged)
    Q_PROPERTY(QString aiProgress READ aiProgress WRITE setAIProgress NOTIFY aiProgressChanged)
    Q_PROPERTY(QString aiError READ aiError WRITE setAIError NOTIFY aiErrorChanged)

public:
    // The focus lens: which topics stay bright on the canvas.
    enum class FocusLens { none, priority, progress, depth };
    Q_ENUM(FocusLens)
    // How smart paste turns text into topics; the sheet passes it as a small integer.
    enum class SmartPasteMode { singleNode = 0, multipleNodes = 1, nestedOutline = 2 };
    Q_ENUM(SmartPasteMode)
    using Direction = CanvasKeys::Direction;

    using TreeInfo = ::TreeInfo;
    // The time source of the undo throttle and of updatedAt; tests inject their own.
    using Clock = std::function<QDateTime()>;

    static constexpr int maxHistorySize = 50;
    static constexpr qint64 captureThrottleIntervalMs = 500;

    // Uses the process-wide settings and the system clock.
    explicit MindMapViewModel(MindMap mindMap = MindMap(), QObject *parent = nullptr);
    ~MindMapViewModel() override;

    void setClock(Clock clock);
    void setSettingsStore(SettingsStore *settings);
    QDateTime now() const;
    SettingsStore &settings() const;

    // ---- map ownership and indexes (MindMapViewModel.cpp)
    const MindMap &mindMap() const { return m_mindMap; }
    // The replacement rule: store and publish, advance the generation; the indexes stay only
    // where the new map shares what they were built from (an undone edit's snapshot does).
    void setMindMap(MindMap map);
    std::optional<Node> nodeWithID(const QUuid &id) const;
    void rebuildNodeIndexIfStale() const;
    // Position of id in mindMap().nodes (after rebuilding the index), or -1.
    qsizetype indexOfNode(const QUuid &id) const;
    const QHash<QUuid, qsizetype> &nodeIndex() const;
    bool isNodeIndexStale() const { return m_nodeIndexStale; }
    // Valid until the next write of the map.
    const TreeInfo &treeInfo() const;
    bool hasCachedTreeInfo() const { return m_cachedTreeInfo.has_value(); }
    quint64 treeGeneration() const { return m_treeGeneration; }
    void setHeldScopedURL(const QUrl &url);
    QUrl heldScopedURL() const { return m_heldScopedURL; }

    // ---- plain view state shared with the canvas
    QSizeF canvasOffset() const { return m_canvasOffset; }
    void setCanvasOffset(QSizeF offset);
    double canvasZoom() const { return m_canvasZoom; }
    void setCanvasZoom(double zoom);
    const OrderedIdSet &collapsedNodeIDs() const { return m_collapsedNodeIDs; }
    void setCollapsedNodeIDs(OrderedIdSet ids);
    bool isEditingInline() const { return m_isEditingInline; }
    void setEditingInline(bool editing);
    QUuid quickLookNodeID() const { return m_quickLookNodeID; } // null: quick look closed
    void setQuickLookNodeID(const QUuid &id);
    QPointF cursorLocation;
    bool isCanvasHovered = false;
    std::optional<QSizeF> lastKnownCanvasSize;
    bool blockCanvasScroll = false;

    // ---- undo, redo and save bookkeeping (MindMapViewModelUndo.cpp)
    void saveUndoState(bool throttled);
    void undo();
    void redo();
    // Empties both stacks (a document was opened or created), advances documentGeneration and
    // has the picture caches let go of every picture text the map does not hold.
    void clearHistory();
    const QList<MindMap> &undoStack() const { return m_undoStack; }
    const QList<MindMap> &redoStack() const { return m_redoStack; }
    bool isDirty() const { return m_isDirty; }
    void setDirty(bool dirty);
    void recordSave(const QUrl &url, bool explicitSave);
    // As recordSave, for a file that holds an earlier map than the open one (the map was edited
    // while the file was written): the location is remembered and the document stays dirty.
    void recordEarlierSave(const QUrl &url, bool explicitSave);
    // Forgets the save location (a new document has none), and that the user chose one.
    void clearSaveLocation();
    QUrl lastSavedFilePath() const { return m_lastSavedFilePath; }
    bool hasExplicitSavePath() const { return m_hasExplicitSavePath; }

    // ---- selection, deletion and regions (MindMapViewModelSelection.cpp)
    const OrderedIdSet &selectedNodeIDs() const { return m_selectedNodeIDs; }
    void setSelectedNodeIDs(OrderedIdSet ids);
    const OrderedIdSet &selectedEdgeIDs() const { return m_selectedEdgeIDs; }
    void setSelectedEdgeIDs(OrderedIdSet ids);
    QUuid selectedRegionID() const { return m_selectedRegionID; } // null: none
    void setSelectedRegionID(const QUuid &id);
    // Replaces the topic, edge and region selection together, then announces each part that
    // changed: an observer of any part already finds the others as they end up.
    void setSelection(OrderedIdSet nodes, OrderedIdSet edges, const QUuid &region);
    void selectNode(const QUuid &id, bool addToSelection);
    void selectEdge(const QUuid &id, bool addToSelection);
    void clearSelection();
    void deleteSelection();
    void createRegion(std::optional<Point> at = std::nullopt);
    void deleteRegion(const QUuid &id);
    static const QStringList &regionPalette();

    // ---- topic creation and editing (MindMapViewModelStructure.cpp)
    void addNode(Point at);
    void addChild(const QUuid &parentId);
    void addSibling(const QUuid &id);
    void addChildAtPosition(const QUuid &parentId, Point at);
    void updateNodeNotes(const QUuid &id, const QString &notes);
    void setBadge(const QUuid &id, std::optional<Badge> badge);
    void setNodeImage(const QUuid &id, const QImage &image);
    void removeNodeImage(const QUuid &id);
    Point findFreePosition(double x, double y, int direction, double step) const;
    bool isSpotOccupied(double x, double y, double radius) const;

    // ---- links (MindMapViewModelLinks.cpp)
    bool isDescendant(const QUuid &candidate, const QUuid &ancestor) const;
    void reparent(const QUuid &topic, const QUuid &newParent);
    void connect(const QUuid &source, const QUuid &target);
    void addRelationship(const QUuid &source, const QUuid &target);
    void reconnectEdgeSource(const Edge &edge, const QUuid &newSource);
    void reconnectEdgeTarget(const Edge &edge, const QUuid &newTarget);
    void setEdgeControlOffset(const QUuid &edgeId, std::optional<Point> offset);
    void setRelationshipControlOffset(const QUuid &relationshipId, std::optional<Point> offset);
    void updateEdgeStyle(const QUuid &edgeId, const EdgeStyle &style);
    void deleteEdge(const QUuid &edgeId);
    void deleteRelationship(const QUuid &relationshipId);
    void beginEdgeCreation();
    bool isEdgeCreationMode() const { return m_isEdgeCreationMode; }
    void setEdgeCreationMode(bool on);
    QUuid edgeCreationSourceID() const { return m_edgeCreationSourceID; } // null: none
    void setEdgeCreationSourceID(const QUuid &id);

    // ---- theming (MindMapViewModelTheming.cpp)
    // The map's theme, else the "defaultTheme" setting's, built-in or custom.
    Theme currentTheme() const;
    NodeStyle nodeStyleForDepth(int depth) const;
    void applyTheme(const Theme &theme);
    void applySelectedTheme();
    void applyBranchColors();
    std::optional<EdgeStyle::TaperConfig> hierarchicalTaper(const Edge &edge) const;
    // One level of a branch colour family.
    struct BranchColors
    {
        QString fill;
        QString stroke;
        QString textColor;
        friend bool operator==(const BranchColors &, const BranchColors &) = default;
    };
    static const QList<QList<BranchColors>> &branchPalettes();

    // ---- layouts (MindMapViewModelLayout.cpp)
    void applyLayout(MindMap::Layout layout, Size canvasSize);

    // ---- internal clipboard (MindMapViewModelClipboard.cpp)
    void copySelection();
    // Copies the selected topics and deletes the selection; the paste that follows gives them
    // back whole (badge, emoji, link, picture, AI mark, their ids and the edges' bends).
    void cutSelection();
    void paste();
    const QList<Node> &copiedNodes() const { return m_copiedNodes; }
    const QList<Edge> &copiedEdges() const { return m_copiedEdges; }

    // ---- canvas scrolling and zoom (MindMapViewModelScroll.cpp)
    void installScrollMonitor();
    void removeScrollMonitor();
    bool hasScrollMonitor() const { return m_scrollMonitor != nullptr; }
    // Pans, or zooms about the pointer while Ctrl is held; nothing unless the canvas is hovered
    // and scrolling is not blocked.
    void handleScrollWheel(const ScrollInput &input);
    // Pixel deltas for precise devices, wheel notches (angle / 120) otherwise.
    static ScrollInput scrollInputOf(const QWheelEvent &event);
    void zoomAround(double zoom, Point anchor);
    void zoomToFit(Size size, double padding);
    // The key and scroll handlers act only while this holds (the main window is active and no
    // modal dialog is up); the window injects it. Without one: no modal window and the
    // application is active.
    void setInputActivePredicate(std::function<bool()> predicate);
    bool isInputActive() const;

    // ---- smart paste (MindMapViewModelSmartPaste.cpp)
    // One snapshot and one write of the map for the whole text. A parent (or selected topic)
    // that names no topic pastes as with none.
    void smartPaste(const QString &text, SmartPasteMode mode, const QUuid &parent = {});
    Point pastePosition(const QUuid &anchor) const;
    Point childPosition(const QUuid &anchor, qsizetype index) const;
    bool showSmartPaste() const { return m_showSmartPaste; }
    void setShowSmartPaste(bool show);
    QString smartPasteText() const { return m_smartPasteText; }
    void setSmartPasteText(const QString &text);

    // ---- focus lens (MindMapViewModelLens.cpp)
    FocusLens activeLens() const { return m_activeLens; }
    void setActiveLens(FocusLens lens);
    double lensOpacity(const Node &node) const;

    // ---- presentation (MindMapViewModelPresentation.cpp)
    bool isPresentationMode() const { return m_isPresentationMode; }
    void setPresentationMode(bool on);
    int presentationNodeIndex() const { return m_presentationNodeIndex; }
    void setPresentationNodeIndex(int index);
    const QList<QUuid> &presentationOrder() const { return m_presentationOrder; }
    // The current slide while presenting, else a null id.
    QUuid currentPresentationNodeID() const;
    void togglePresentation();
    void buildPresentationOrder();
    void presentationNext();
    void presentationPrevious();

    // ---- search (MindMapViewModelSearch.cpp)
    bool isSearching() const { return m_isSearching; }
    void setSearching(bool on);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    const QList<QUuid> &searchResultIDs() const { return m_searchResultIDs; }
    void setSearchResultIDs(QList<QUuid> ids);
    int searchResultIndex() const { return m_searchResultIndex; }
    void setSearchResultIndex(int index);
    void toggleSearch();
    void performSearch();
    void nextSearchResult();
    void previousSearchResult();

    // ---- collapsing, arrow-key navigation and centring (MindMapViewModelCollapse.cpp)
    void toggleCollapse(const QUuid &id);
    // Some ancestor is collapsed. Answered from a set built once per map generation and
    // collapsed set, so asking for every topic on every paint stays cheap.
    bool isHiddenByCollapse(const QUuid &id) const;
    bool moveSelection(Direction direction);
    void centerOnNode(const QUuid &id, std::optional<Size> size = std::nullopt);

    // ---- edits made by direct manipulation on the canvas (MindMapViewModelCanvasEdits.cpp)
    // Moves every listed topic that exists by translation, with one snapshot for the whole move;
    // nothing (no snapshot) when none exists.
    void moveNodes(const QList<QUuid> &ids, Point translation);
    // Removes this one topic with its links (its children stay as roots) and drops it from the
    // selection; one snapshot. Nothing when it does not exist.
    void deleteNode(const QUuid &id);
    // A region's rectangle, label or colour; nothing (no snapshot) when the region is gone.
    void setRegionRect(const QUuid &id, Rect rect, bool throttled);
    void setRegionLabel(const QUuid &id, const QString &label);
    void setRegionColor(const QUuid &id, const QString &color);

    // ---- AI status shown by the main window (MindMapViewModelAIStatus.cpp)
    bool showAIPrompt() const { return m_showAIPrompt; }
    void setShowAIPrompt(bool show);
    bool aiIsGenerating() const { return m_aiIsGenerating; }
    void setAIIsGenerating(bool generating);
    QString aiProgress() const { return m_aiProgress; }
    void setAIProgress(const QString &progress);
    QString aiError() const { return m_aiError; } // null: no error line
    void setAIError(const QString &error);

    // ---- canvas keys (MindMapViewModelKeys.cpp)
    void installKeyMonitor();
    void removeKeyMonitor();
    bool hasKeyMonitor() const { return m_keyMonitor != nullptr; }
    // True when the key was consumed; false to pass it on to the application.
    bool handleKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    CanvasKeys::State canvasKeyState() const;
    // Carries out a decided action; true when it consumes the key.
    bool performKeyAction(const CanvasKeys::Action &action);
    void toggleQuickLook(const QUuid &id);
    void selectAllNodes();
    void openSmartPaste(const QString &text);
    void postStartInlineEdit(const QUuid &id);
    // The keys typed while a title editor is on its way; the key monitor holds them, the canvas
    // hands them to its title editor once that has the focus.
    HeldKeys &heldKeys() { return m_heldKeys; }

    // ---- inspector edits (MindMapViewModelInspection.cpp) ----------------------------------
    // Each one sets updatedAt and marks the document changed; when it finds nothing to change
    // (no such topic or edge, or the value is already there) it takes no snapshot and writes
    // nothing.
    // Write-back of one topic: snapshot (throttled or not), then the edit of its copy.
    void editNode(const QUuid &id, bool throttled, const std::function<void(Node &)> &edit);
    // Continuous edits of one topic, each with a throttled snapshot.
    void updateNodeTitle(const QUuid &id, const QString &title);
    void updateNodeStyle(const QUuid &id, const NodeStyle &style);
    void setNodeEmoji(const QUuid &id, const std::optional<QString> &emoji);
    void setNodeURL(const QUuid &id, const std::optional<QString> &url);
    // Commands over several topics or edges: one snapshot and one write for the whole command,
    // so one undo reverts it.
    // Removes the topics with every edge and relationship touching them (their children become
    // roots) and drops the ids from the topic selection. Immediate snapshot.
    void deleteNodes(const QList<QUuid> &ids);
    // Gives the topics these three colours, keeping the rest of their styles. Throttled snapshot.
    void applyNodeColors(const QList<QUuid> &ids, const QString &fill, const QString &stroke, const QString &textColor);
    // Aligns or spreads out the topics with these ids (taken in map order); fewer than two
    // found does nothing. Immediate snapshot; true when it ran.
    bool alignNodes(const QList<QUuid> &ids, NodeArrangement::AlignMode mode);
    bool distributeNodes(const QList<QUuid> &ids, NodeArrangement::DistributeAxis axis);
    // Moves the topics with these ids to the positions arrange gives for their current ones
    // (both in map order); the common part of align and distribute.
    bool arrangeNodes(const QList<QUuid> &ids, const std::function<QList<Point>(const QList<Point> &)> &arrange);
    // Gives the edges this colour and these taper widths; each keeps its dashing, arrow head and
    // easing. Immediate snapshot.
    void applyEdgeLook(const QList<QUuid> &ids, const QString &color, double startWidth, double endWidth);
    // Removes the edges and drops the ids from the edge selection (also ids that match no edge).
    // Immediate snapshot when an edge goes.
    void deleteEdges(const QList<QUuid> &ids);
    // Canvas-wide settings of the map, throttled like continuous edits.
    void setCanvasBackground(const QString &color);
    void setHierarchicalConfig(const HierarchicalConfig &config);
    // ---- end of inspector edits ------------------------------------------------------------

signals:
    void mindMapChanged();
    void selectedNodeIDsChanged();
    void selectedEdgeIDsChanged();
    void selectedRegionIDChanged();
    void canvasOffsetChanged();
    void canvasZoomChanged();
    void isEdgeCreationModeChanged();
    void edgeCreationSourceIDChanged();
    void collapsedNodeIDsChanged();
    void isEditingInlineChanged();
    void quickLookNodeIDChanged();
    void isDirtyChanged();
    void showSmartPasteChanged();
    void smartPasteTextChanged();
    void activeLensChanged();
    void isPresentationModeChanged();
    void presentationNodeIndexChanged();
    void isSearchingChanged();
    void searchQueryChanged();
    void searchResultIDsChanged();
    void searchResultIndexChanged();
    void showAIPromptChanged();
    void aiIsGeneratingChanged();
    void aiProgressChanged();
    void aiErrorChanged();

private:
    // What an edit kept unchanged, so the indexes built on it stay exact.
    enum class Kept {
        nothing, // topics added, removed or reordered
        nodeList, // same topic ids at the same positions
        nodesAndTree // also the same edges' ends: the tree information holds too
    };
    // The replacement rule for the editor's own edits; the kept indexes are carried over. Every
    // index is up to date before mindMapChanged goes out, since an observer may edit at once.
    void commitMap(MindMap map, Kept kept);
    // Like commitMap for an edit that only appended topics after the previous ones; tree, when
    // given, is the tree information of the new map (extended by the caller).
    void commitWithAppendedNodes(MindMap map, qsizetype firstNew, std::optional<TreeInfo> tree = std::nullopt);
    // The one way out of an edit that changes nothing, whatever the reason (it names something
    // missing, would break the tree, or finds nothing to change): no snapshot, no write, no dirty
    // mark. Only the ids the map lacks leave the selection, all of them, whichever the edit
    // named, so no command stays enabled for things that are gone.
    void refuseEdit();
    // Fills the clipboard from the selected topics; false (the clipboard as it was) with none.
    bool fillClipboard();
    // Whether a paste now puts back the topics a cut took away rather than copies of them.
    bool pasteMovesCutTopics() const;
    // Stores the map and brings the indexes up to date, without telling anyone.
    void installMap(MindMap map, Kept kept);
    void transferSnapshot(QList<MindMap> &source, QList<MindMap> &target);
    Edge makeThemedEdge(const QUuid &from, const QUuid &to) const;
    Node makeTopic(Point at, int depth) const;
    void appendChild(const QUuid &parentId, Point at, bool startEditing);
    bool hasNode(const QUuid &id) const { return indexOfNode(id) >= 0; }
    void applyColorSetsByDepth(MindMap &map, const Theme &theme);
    template <typename Edit> void editNodeField(const QUuid &id, bool throttled, Edit edit);
    template <typename Edit> void editRegion(const QUuid &id, bool throttled, Edit edit);
    // Selects one topic alone (the region selection stays) and centres it.
    void selectAndCenter(const QUuid &id);
    void stepPresentation(int step);
    void stepSearch(int step);
    // Runs work on the main queue once the current event has been handled.
    void later(std::function<void()> work);

    MindMap m_mindMap;
    OrderedIdSet m_selectedNodeIDs;
    OrderedIdSet m_selectedEdgeIDs;
    QUuid m_selectedRegionID;
    QSizeF m_canvasOffset { 0, 0 };
    double m_canvasZoom = 1.0;
    bool m_isEdgeCreationMode = false;
    QUuid m_edgeCreationSourceID;
    OrderedIdSet m_collapsedNodeIDs;
    bool m_isEditingInline = false;
    QUuid m_quickLookNodeID;

    QList<Node> m_copiedNodes;
    QList<Edge> m_copiedEdges;
    bool m_clipboardHoldsCut = false; // the clipboard's topics were cut, not copied

    QList<MindMap> m_undoStack;
    QList<MindMap> m_redoStack;
    std::optional<QDateTime> m_lastCaptureTime; // absent: the distant past
    bool m_isDirty = false;
    QUrl m_lastSavedFilePath;
    bool m_hasExplicitSavePath = false;
    QUrl m_heldScopedURL;

    mutable std::optional<TreeInfo> m_cachedTreeInfo;
    quint64 m_treeGeneration = 0;
    mutable quint64 m_cachedTreeGeneration = 0;
    mutable QHash<QUuid, qsizetype> m_nodeIndex;
    mutable bool m_nodeIndexStale = true;

    Clock m_clock;
    SettingsStore *m_settings = nullptr;

    // Deletes a monitor where its class is known, so this header needs only its name.
    struct MonitorDeleter
    {
        void operator()(CanvasEventMonitor *monitor) const;
    };
    std::unique_ptr<CanvasEventMonitor, MonitorDeleter> m_scrollMonitor;
    std::unique_ptr<CanvasEventMonitor, MonitorDeleter> m_keyMonitor;
    std::function<bool()> m_inputActive;
    HeldKeys m_heldKeys;

    bool m_showSmartPaste = false;
    QString m_smartPasteText;
    FocusLens m_activeLens = FocusLens::none;
    bool m_isPresentationMode = false;
    int m_presentationNodeIndex = 0;
    QList<QUuid> m_presentationOrder;
    bool m_isSearching = false;
    QString m_searchQuery;
    QList<QUuid> m_searchResultIDs;
    int m_searchResultIndex = 0;
    bool m_showAIPrompt = false;
    bool m_aiIsGenerating = false;
    QString m_aiProgress;
    QString m_aiError;

    // Topics below a collapsed topic, for the map generation and collapsed set they were
    // built from (the set's storage is shared with the copy while it is unchanged).
    struct HiddenCache
    {
        quint64 generation = 0;
        QList<QUuid> collapsed;
        QSet<QUuid> hidden;
    };
    mutable std::optional<HiddenCache> m_hiddenCache;

    // The last custom theme resolved, for the id and stored theme list it came from: new topics
    // of a map in a custom theme then cost no decoding of the list.
    struct CustomThemeCache
    {
        QString id;
        QVariant stored;
        std::shared_ptr<const Theme> theme;
    };
    mutable std::optional<CustomThemeCache> m_customThemeCache;

    // ==== AI requests (MindMapViewModelAI.cpp) ==========================================
    // Generation, expansion and summary run on the chosen back end while the editor goes on;
    // each result is applied to the map as it is when the result arrives, with its own undo
    // step. A result for a document that has since been replaced is dropped.
public:
    // Builds the back end for the next request; tests inject their own.
    using AIProviderSource = std::function<std::shared_ptr<const AIProvider>()>;
    // The canvas size AI requests use while the canvas has not reported its own.
    static constexpr Size defaultAICanvasSize { 1200, 800 };

    // Chooses the back end from "ai_provider" and, for a remote one, its key, read from the key
    // store without waiting (a locked keyring asks for its password now: a request needs the
    // key). Creates the AI service the first time, later only gives it the new back end; then
    // calls ready with a null text, or with why the key could not be read (the service is left
    // as it was). ready is not called once the editor is gone.
    using AIServiceReady = std::function<void(const QString &keyError)>;
    void configureAIService(AIServiceReady ready = {});
    AIService *aiService() const { return m_aiService; } // null until the first configuration
    // A short-lived service over the offline generator (deleted once released).
    std::shared_ptr<AIService> makeOfflineAIService() const;
    // Generates a new map from the prompt; a failure is retried once offline.
    void generateMap(const QString &prompt, MindMap::Layout layout);
    // Adds proposed sub-topics under the topic (null: the first selected topic).
    void expandNodeWithAI(const QUuid &id = QUuid());
    // Replaces the topic's notes with a summary of its branch.
    void summarizeNode(const QUuid &id);
    // Fits zoom and offset to a new map (the last known canvas size, else requestSize).
    void fitViewToGeneratedMap(const MindMap &map, Size requestSize);
    // The last known canvas size, or the default.
    Size aiCanvasSize() const;

    // Where API keys are read: the desktop keyring unless another store is set.
    void setKeyStore(const KeyStore *keys) { m_keyStore = keys; }
    const KeyStore &keyStore() const;
    void setAIProviderSource(AIProviderSource source) { m_aiProviderSource = std::move(source); }
    void setOfflineAIProviderSource(AIProviderSource source) { m_offlineAIProviderSource = std::move(source); }

    // A whole map the assistant made (AI Generate, "Apply to Map" of a chat reply) never replaces
    // the open document: it opens as a new, unsaved, dirty one. The window sets how: the opener
    // saves the open document first (and may ask the user), then opens map and calls opened;
    // when the user cancels it does neither. Without an opener the editor opens the map as a new
    // document itself (empty history, no save location, dirty).
    using NewDocumentOpener = std::function<void(MindMap map, std::function<void()> opened)>;
    void setNewDocumentOpener(NewDocumentOpener opener) { m_newDocumentOpener = std::move(opener); }
    // Advances whenever another document is opened or created (clearHistory).
    quint64 documentGeneration() const { return m_documentGeneration; }

signals:
    void aiServiceChanged();
    // Another document is open: what was kept for the old one's topics may go.
    void documentGenerationChanged();

private:
    struct RunningAIRequest
    {
        quint64 id;
        QString progress;
    };
    quint64 beginAIRequest(const QString &progress);
    void useAIProvider(std::shared_ptr<const AIProvider> provider);
    // The requests themselves, sent once the back end has its key.
    void expandNodeWith(
        quint64 request, quint64 document, const QUuid &id, const Node &topic, const QString &path, Size size);
    void summarizeNodeWith(
        quint64 request, quint64 document, const QUuid &id, const Node &topic, const AIBranchWalks::Content &branch);
    // Clears the busy flag only when no other request runs; a failure shows in the error line.
    void endAIRequest(quint64 id, const QString &error = QString());
    // Opens a generated map; a non-null notice (why the offline generator made it) shows in the
    // error line once the map is open.
    void applyGeneratedMap(quint64 request, quint64 document, Size size, MindMap map, QString notice = QString());
    // Opens a whole map the assistant made as a new document (see setNewDocumentOpener), fitted
    // to size; opened runs once it is the open document.
    void openMadeMap(MindMap map, Size size, std::function<void()> opened = {});

    AIService *m_aiService = nullptr; // child of this object
    QList<RunningAIRequest> m_runningAIRequests;
    quint64 m_nextAIRequest = 1;
    quint64 m_documentGeneration = 0;
    const KeyStore *m_keyStore = nullptr;
    AIProviderSource m_aiProviderSource;
    AIProviderSource m_offlineAIProviderSource;
    NewDocumentOpener m_newDocumentOpener;
    AICancellationScope m_aiCancellation; // stops running requests when the editor goes
    // ==== end of AI requests ==============================================================

    // ==== chat (MindMapViewModelChat.cpp) =================================================
    // The conversation with the chosen back end about the open map. A reply holding a tree
    // carries it as an action the user may apply. One request is current at a time: sending
    // again cancels the one before, and only the current one clears chatIsLoading.
public:
    static constexpr qsizetype chatHistoryLimit = 20;

    // Oldest first; lives in the editor only, never in the document.
    const QList<ChatMessage> &chatMessages() const { return m_chatMessages; }
    // The chat panel's Clear; a running request still appends its answer afterwards.
    void setChatMessages(QList<ChatMessage> messages);
    bool chatIsLoading() const { return m_chatIsLoading; }
    // Appends the user's message and asks the back end with the last chatHistoryLimit messages
    // and the map's outline; the answer, "Error: ..." or "Cancelled." arrives as an assistant
    // message.
    void sendChatMessage(const QString &text);
    // Stops the current request: chatIsLoading clears at once, "Cancelled." follows.
    void cancelChat();
    // Replaces the map with the message's proposed tree (laid out radially, the view fitted to
    // it) with one undo step and marks the message applied; nothing for an unknown id or a
    // message without a tree. An expansion adds the tree's children under the first selected
    // topic instead.
    void applyChatAction(const QUuid &messageId);
    // The map's outline as sent with a chat request, cut at ChatMapContext::contextLimit.
    QString mapContextForChat() const;
    // A request was started and neither replaced nor cancelled since.
    bool hasChatTask() const { return m_chatTask != nullptr; }

signals:
    void chatMessagesChanged();
    void chatIsLoadingChanged();

private:
    // The current request; going away (replaced, cancelled, or with the editor) cancels it.
    struct ChatTask
    {
        quint64 id = 0;
        AICancellationScope cancellation;
    };
    void startChatTask(quint64 id, QList<ChatMessage> history, QString context, AICancellation cancel);
    void finishChatTask(quint64 id, const AICancellation &cancel, const AIOutcome<QString> &outcome);
    ChatMessage makeChatMessage(ChatRole role, const QString &content) const;
    void applyChatExpansion(const AITreeNode &tree, const QUuid &parent);

    QList<ChatMessage> m_chatMessages;
    bool m_chatIsLoading = false;
    std::unique_ptr<ChatTask> m_chatTask;
    quint64 m_nextChatTask = 1;
    // ==== end of chat =====================================================================
};

template <> struct EnumTexts<MindMapViewModel::FocusLens>
{
    static constexpr std::array<std::pair<MindMapViewModel::FocusLens, const char *>, 4> cases { {
        { MindMapViewModel::FocusLens::none, "None" },
        { MindMapViewModel::FocusLens::priority, "Priority" },
        { MindMapViewModel::FocusLens::progress, "Progress" },
        { MindMapViewModel::FocusLens::depth, "Depth" },
    } };
};
