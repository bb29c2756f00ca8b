/*
 * Drives the main window's command handling end to end. Each test builds a WindowHarness over a
 * map, usually the sample tree, and sets editor state directly. It then posts a named command
 * through the shared CommandCenter, or sends an Escape key, and checks the editor, the window's
 * widgets, the stored settings and any files written. Data-driven tests pair a `_data` slot of
 * rows with a slot that fetches one row per run. Topics are referred to by name through NamedMap,
 * since their ids are made fresh with each map. parentOfNewest reads the tree back by following
 * the newest topic's incoming edge.
 */
#include "AppTestSupport.h"
#include "app/DocumentFlows.h"
#include "app/MainToolbar.h"
#include "app/SheetHost.h"
#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "inspector/CanvasInspector.h"
#include "inspector/InspectorView.h"
#include "inspector/LayoutPresetButton.h"
#include "inspector/ThemeGrid.h"
#include "inspector/ThemeSwatch.h"
#include "model/MindMapDocument.h"

#include <QDialog>
#include <QKeyEvent>
#include <QUrl>

// Registers the enum with Qt's meta-type system, which
// `QTest::addColumn<DocumentFlows::UnsavedChoice>` and `QFETCH` need in unsavedChangesAsk.
Q_DECLARE_METATYPE(DocumentFlows::UnsavedChoice)

namespace {

// The default object is an invalid QVariant, so commands that take no argument are posted with an
// empty object.
void post(const QString &name, const QVariant &object = {})
{
    CommandCenter::shared().post(name, object);
}

// root -> a -> a1, root -> b; "lone" is a second root.
NamedMap sampleTree()
{
    NamedMap m;
    // Each `topic` call returns the map, so the calls chain. "lone" gets no edge at all, which
    // makes it a root with no children, listed after "root".
    m.topic(QStringLiteral("root"), 400, 300)
        .topic(QStringLiteral("a"), 600, 200)
        .topic(QStringLiteral("a1"), 800, 200)
        .topic(QStringLiteral("b"), 600, 400)
        .topic(QStringLiteral("lone"), 100, 100)
        .edge(QStringLiteral("root"), QStringLiteral("a"))
        .edge(QStringLiteral("a"), QStringLiteral("a1"))
        .edge(QStringLiteral("root"), QStringLiteral("b"));
    return m;
}

// The parent (by the incoming edge) of the topic that an edit added last, by name.
QString parentOfNewest(const NamedMap &names, const MindMapViewModel &editor)
{
    // Assumes an edit appends its new topic at the end of `nodes`, and the map must not be empty.
    const QUuid newest = editor.mindMap().nodes.last().id;
    // The first edge that points at the new topic decides the answer.
    for (const Edge &e : editor.mindMap().edges)
        if (e.to == newest)
            return names.nameOf(e.from);
    // A topic with no incoming edge, a free topic, gives an empty name.
    return QString();
}

} // namespace

// The main window's answers to the commands (through the real command centre) and to the
// Escape key, on a real window.
class MainWindowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows say where createNode puts a topic. An inner topic or a leaf gets a sibling under
    // its parent. A root gets a child. With nothing selected the topic goes under the first root,
    // "root", which was added first. A stale selection or presentation mode adds nothing.
    void createNode_data()
    {
        QTest::addColumn<QString>("selected"); // a topic name, "stale", or "" for none
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<QString>("parent"); // of the new topic; "-" for a free topic, "none" for no topic
        QTest::newRow("inner topic: a sibling") << "a" << false << "root";
        QTest::newRow("leaf: a sibling") << "a1" << false << "a";
        QTest::newRow("root: a child") << "root" << false << "root";
        QTest::newRow("lone root: a child") << "lone" << false << "lone";
        QTest::newRow("nothing selected: child of the first root") << "" << false << "root";
        QTest::newRow("selection no longer in the map") << "stale" << false << "none";
        QTest::newRow("presenting") << "a" << true << "none";
    }

    void createNode()
    {
        QFETCH(QString, selected);
        QFETCH(bool, presenting);
        QFETCH(QString, parent);
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        // A freshly made uuid is in no map, so the selection names a topic that isn't there.
        if (selected == QLatin1String("stale"))
            editor.setSelectedNodeIDs(OrderedIdSet { QUuid::createUuid() });
        else if (!selected.isEmpty())
            editor.selectNode(names[selected], false);
        editor.setPresentationMode(presenting);
        const qsizetype before = editor.mindMap().nodes.size();

        post(CommandNames::createNode);

        // "none" rows check both the topic count and the undo stack, so the command must have done
        // nothing at all, not done and undone something.
        if (parent == QLatin1String("none")) {
            QCOMPARE(editor.mindMap().nodes.size(), before);
            QVERIFY(editor.undoStack().isEmpty());
            return;
        }
        // The new topic is added once, hangs under the expected parent and becomes the first
        // selected id.
        QCOMPARE(editor.mindMap().nodes.size(), before + 1);
        QCOMPARE(parentOfNewest(names, editor), parent);
        QCOMPARE(editor.selectedNodeIDs().first(), editor.mindMap().nodes.last().id);
        CHECK_MAP(editor);
    }

    void createNodeInAnEmptyMapAddsOneTopic()
    {
        // A blank map has no topic to hang the new one on.
        WindowHarness h(MindMap(MindMap::Blank {}));
        post(CommandNames::createNode);
        QCOMPARE(h.editor().mindMap().nodes.size(), 1);
        // The lone topic lands at (400, 300), the same point newMapDefaults expects for a new
        // map's first topic.
        QCOMPARE(h.editor().mindMap().nodes.first().position, Point(400, 300));
    }

    void createNodeWhenEveryTopicHasAParent()
    {
        NamedMap names;
        // x→y and y→x form a cycle, so no topic lacks an incoming edge and there is no root. The
        // new topic still goes under x, the first topic added.
        names.topic(QStringLiteral("x")).topic(QStringLiteral("y")).edge("x", "y").edge("y", "x");
        WindowHarness h(names.map);
        post(CommandNames::createNode);
        QCOMPARE(parentOfNewest(names, h.editor()), QStringLiteral("x"));
    }

    void createEdgeTurnsBranchModeOnAndOff()
    {
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        editor.selectNode(names["a"], false);
        // The selected topic, a, becomes the branch source when branch mode turns on.
        post(CommandNames::createEdge);
        QVERIFY(editor.isEdgeCreationMode());
        QCOMPARE(editor.edgeCreationSourceID(), names["a"]);
        // Posting the same command again leaves branch mode and clears the source id.
        post(CommandNames::createEdge);
        QVERIFY(!editor.isEdgeCreationMode());
        QVERIFY(editor.edgeCreationSourceID().isNull());

        editor.setPresentationMode(true);
        // In presentation mode the command is ignored and branch mode stays off.
        post(CommandNames::createEdge);
        QVERIFY(!editor.isEdgeCreationMode());
    }

    void duplicateSelection()
    {
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        editor.selectNode(names["a"], false);
        // Only a is copied, so the tree's 5 topics become 6. The copy sits at a's (600, 200) moved
        // by 40 on each axis: (640, 240).
        post(CommandNames::duplicateSelection);
        QCOMPARE(editor.mindMap().nodes.size(), 6);
        QCOMPARE(editor.mindMap().nodes.last().position, Point(640, 240));
        // With nothing selected the topics copied last are pasted again.
        editor.clearSelection();
        post(CommandNames::duplicateSelection);
        QCOMPARE(editor.mindMap().nodes.size(), 7);
        // While presenting, duplicating is ignored and the count stays at 7.
        editor.setPresentationMode(true);
        post(CommandNames::duplicateSelection);
        QCOMPARE(editor.mindMap().nodes.size(), 7);
        CHECK_MAP(editor);
    }

    // Collapsing an already collapsed topic or expanding an expanded one leaves it as it was. A
    // leaf can't be collapsed. With nothing selected the command changes nothing.
    void collapseAndExpand_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("collapsedBefore");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("collapsedAfter");
        QTest::newRow("collapse a parent") << "a" << false << CommandNames::collapseNode << true;
        QTest::newRow("collapse a collapsed parent") << "a" << true << CommandNames::collapseNode << true;
        QTest::newRow("collapse a leaf") << "a1" << false << CommandNames::collapseNode << false;
        QTest::newRow("expand a collapsed parent") << "a" << true << CommandNames::expandNode << false;
        QTest::newRow("expand an expanded parent") << "a" << false << CommandNames::expandNode << false;
        QTest::newRow("collapse with nothing selected") << "" << false << CommandNames::collapseNode << false;
    }

    void collapseAndExpand()
    {
        QFETCH(QString, selected);
        QFETCH(bool, collapsedBefore);
        QFETCH(QString, command);
        QFETCH(bool, collapsedAfter);
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        // With nothing selected, a is still watched, to show that the command collapsed nothing.
        const QUuid target = selected.isEmpty() ? names["a"] : names[selected];
        if (!selected.isEmpty())
            editor.selectNode(target, false);
        // Collapses the target directly, before the command, so the rows can start from a
        // collapsed topic.
        if (collapsedBefore)
            editor.toggleCollapse(target);
        post(command);
        QCOMPARE(editor.collapsedNodeIDs().contains(target), collapsedAfter);
        // Collapsing and expanding are view state: no row may mark the document dirty.
        QVERIFY(!editor.isDirty());
    }

    // The rows expect the window to open with the sidebar shown on the AI chat tab. A tab command
    // on the current tab hides the sidebar, and on another tab it switches tabs. toggleSidebar
    // only hides or shows the sidebar, keeping the tab.
    void sidebarCommands_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tab");
        const QString outline = CommandNames::toggleOutline;
        const QString chat = CommandNames::toggleAIChat;
        const QString sidebar = CommandNames::toggleSidebar;
        QTest::newRow("outline switches the open chat") << QStringList { outline } << true << "outline";
        QTest::newRow("outline twice hides") << QStringList { outline, outline } << false << "outline";
        QTest::newRow("outline, then chat") << QStringList { outline, chat } << true << "aiChat";
        QTest::newRow("chat on chat hides") << QStringList { chat } << false << "aiChat";
        QTest::newRow("hidden, outline shows it") << QStringList { sidebar, outline } << true << "outline";
        QTest::newRow("sidebar keeps the tab") << QStringList { outline, sidebar, sidebar } << true << "outline";
    }

    void sidebarCommands()
    {
        QFETCH(QStringList, commands);
        QFETCH(bool, shown);
        QFETCH(QString, tab);
        WindowHarness h;
        // The window must be shown, or `isVisible` is false for every column whatever the state
        // says.
        h->show();
        for (const QString &c : commands)
            post(c);
        // The state, the column's visibility and the stored "showSidebar" setting must all agree.
        QCOMPARE(h->windowState()->showSidebar(), shown);
        QCOMPARE(h->sidebarColumn()->isVisible(), shown);
        QCOMPARE(enumToText(h->windowState()->sidebarTab()), tab);
        QCOMPARE(h.settings->value(QStringLiteral("showSidebar")).toBool(), shown);
    }

    void toggleInspector()
    {
        WindowHarness h;
        h->show();
        // The inspector starts visible: the first toggle hides it and stores false, and the second
        // shows it again.
        post(CommandNames::toggleInspector);
        QVERIFY(!h->inspectorColumn()->isVisible());
        QCOMPARE(h.settings->value(QStringLiteral("showInspector")), QVariant(false));
        post(CommandNames::toggleInspector);
        QVERIFY(h->inspectorColumn()->isVisible());
    }

    void undoAndRedo()
    {
        WindowHarness h;
        // The harness's default map holds one topic. Adding one makes 2, undo gives 1 and redo
        // gives 2 again.
        h.editor().addNode(Point(10, 10));
        post(CommandNames::undo);
        QCOMPARE(h.editor().mindMap().nodes.size(), 1);
        post(CommandNames::redo);
        QCOMPARE(h.editor().mindMap().nodes.size(), 2);
    }

    // New and New from Template replace the document: no history, clean, no save location,
    // nothing to reopen at the next launch, and nothing selected.
    void newMaps_data()
    {
        // "Project plan" differs in case from "Project Plan", so no template matches it. A name
        // given as bytes, or no name, is not taken either. Those rows expect nothing to change.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<QString>("title"); // of the new map; "" when nothing changes
        QTest::addColumn<bool>("selectionKept");
        QTest::newRow("new") << CommandNames::newDocument << QVariant() << "Untitled Map" << false;
        QTest::newRow("template") << CommandNames::newFromTemplate << QVariant(QStringLiteral("Project Plan"))
                                  << "Project Plan" << false;
        QTest::newRow("unknown template")
            << CommandNames::newFromTemplate << QVariant(QStringLiteral("Project plan")) << "" << true;
        QTest::newRow("template name as bytes")
            << CommandNames::newFromTemplate << QVariant(QByteArray("Research")) << "" << true;
        QTest::newRow("template without a name") << CommandNames::newFromTemplate << QVariant() << "" << true;
    }

    void newMaps()
    {
        QFETCH(QString, command);
        QFETCH(QVariant, object);
        QFETCH(QString, title);
        QFETCH(bool, selectionKept);
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        const QString file = h.dir.filePath(QStringLiteral("Plan.mindmap"));
        // Adding a topic and undoing it leaves a redo step. With the selection and the recorded
        // save, the rows can show what a replacement clears and what a refused command keeps.
        editor.addNode(Point(1, 1));
        editor.undo(); // a redo step too
        editor.selectNode(names["a"], false);
        QVERIFY(MindMapDocument::writeFile(editor.mindMap(), file));
        editor.recordSave(QUrl::fromLocalFile(file), true);
        const MindMap before = editor.mindMap();

        post(command, object);

        // Refused commands keep the map, the redo history, the save location and its stored
        // setting.
        if (title.isEmpty()) {
            QCOMPARE(editor.mindMap(), before);
            QVERIFY(!editor.redoStack().isEmpty());
            QCOMPARE(editor.lastSavedFilePath(), QUrl::fromLocalFile(file));
            QVERIFY(h.settings->contains(QStringLiteral("lastSavedFilePath")));
            return;
        }
        QCOMPARE(editor.mindMap().title, title);
        // The document and the editor must hold the same new map.
        QCOMPARE(h.document->mindMap(), editor.mindMap());
        QVERIFY(editor.undoStack().isEmpty());
        QVERIFY(editor.redoStack().isEmpty());
        QVERIFY(!editor.isDirty());
        QVERIFY(editor.lastSavedFilePath().isEmpty());
        QVERIFY(!h.settings->contains(QStringLiteral("lastSavedFilePath")));
        QVERIFY(!h.settings->contains(QStringLiteral("lastSavedFileBookmark")));
        QCOMPARE(editor.selectedNodeIDs().contains(names["a"]), selectionKept);
        // Together with the clean check, the title carries no bullet (U+2022).
        QVERIFY(!h->windowTitle().contains(QChar(0x2022)));
        // Undo after a replacement finds no history, so the new title stays.
        post(CommandNames::undo);
        QCOMPARE(editor.mindMap().title, title); // New cannot be undone
    }

    // A document that comes in (opened, reopened from the recent list, imported, new or from a
    // template) brings its own view: nothing of the previous document's selection, collapsed
    // topics, search, lens, presentation or branch drawing stays, the toolbar's Delete has
    // nothing to delete, and the canvas form marks the new map's layout and theme.
    void anIncomingDocumentBringsItsOwnView_data()
    {
        // Every way a document arrives is run against the same loaded-up view state.
        QTest::addColumn<QString>("how");
        QTest::newRow("open") << "open";
        QTest::newRow("open recent") << "recent";
        QTest::newRow("import") << "import";
        QTest::newRow("new") << "new";
        QTest::newRow("template") << "template";
    }

    void anIncomingDocumentBringsItsOwnView()
    {
        QFETCH(QString, how);
        NamedMap names = sampleTree();
        // The old map uses tree/forest and the incoming one radial/ocean, so the inspector's marks
        // show which map they follow.
        names.map.layout = MindMap::Layout::tree;
        names.map.canvas.themeId = QStringLiteral("forest");
        WindowHarness h(names.map);
        h->show();
        MindMapViewModel &editor = h.editor();
        MindMap incoming = sampleTree().map; // other ids
        incoming.title = QStringLiteral("Incoming");
        incoming.layout = MindMap::Layout::radial;
        incoming.canvas.themeId = QStringLiteral("ocean");
        const QString file = h.dir.filePath(QStringLiteral("Incoming.json"));
        // The file is read by the open, import and open-recent rows. New and template ignore it.
        QVERIFY(MindMapDocument::writeFile(incoming, file));

        // Sets every piece of view state the test expects an incoming document to clear: edge and
        // topic selection, collapse, lens, search with results, presentation and branch mode.
        editor.selectNode(names["a"], false);
        editor.setSelectedEdgeIDs(OrderedIdSet { editor.mindMap().edges.first().id });
        editor.toggleCollapse(names["a"]);
        editor.setActiveLens(MindMapViewModel::FocusLens::depth);
        editor.toggleSearch();
        editor.setSearchQuery(QStringLiteral("a"));
        editor.performSearch();
        editor.togglePresentation();
        editor.beginEdgeCreation();
        QAction *deleteButton = nullptr;
        // Finds the toolbar's Delete action by its text. If more than one matched, the last would
        // be used.
        for (QAction *action : h->toolbar()->actions())
            if (action->text() == QLatin1String("Delete"))
                deleteButton = action;
        // Delete must be enabled beforehand, so its disabled state afterwards shows the incoming
        // document cleared the selection.
        QVERIFY(deleteButton && deleteButton->isEnabled());

        if (how == QLatin1String("open") || how == QLatin1String("import")) {
            // The file panel's scripted answer picks the written file for both open and import.
            h.flows.panels->answers = QStringList { file };
            post(how == QLatin1String("open") ? CommandNames::openDocument : CommandNames::importDocument);
        } else if (how == QLatin1String("recent")) {
            post(CommandNames::openRecentFile, QUrl::fromLocalFile(file));
        } else if (how == QLatin1String("new")) {
            post(CommandNames::newDocument);
        } else {
            post(CommandNames::newFromTemplate, QStringLiteral("Research"));
        }

        QVERIFY(!editor.mindMap().nodes.isEmpty());
        QVERIFY(editor.selectedNodeIDs().isEmpty());
        QVERIFY(editor.selectedEdgeIDs().isEmpty());
        QVERIFY(editor.collapsedNodeIDs().isEmpty());
        QCOMPARE(editor.activeLens(), MindMapViewModel::FocusLens::none);
        QVERIFY(!editor.isSearching());
        QVERIFY(editor.searchQuery().isEmpty());
        QVERIFY(editor.searchResultIDs().isEmpty());
        QVERIFY(!editor.isPresentationMode());
        QVERIFY(!editor.isEdgeCreationMode());
        QVERIFY(!deleteButton->isEnabled());

        auto *column = qobject_cast<InspectorView *>(h->inspectorColumn());
        QVERIFY(column);
        auto *form = qobject_cast<CanvasInspector *>(column->panel());
        QVERIFY(form);
        const MindMap &map = editor.mindMap();
        // Only opened, imported or reopened files bring radial and ocean. New and template maps
        // carry their own layout and theme.
        if (how != QLatin1String("new") && how != QLatin1String("template")) {
            QCOMPARE(map.layout, MindMap::Layout::radial);
            QCOMPARE(map.canvas.themeId, std::optional<QString>(QStringLiteral("ocean")));
        }
        // Every preset whose layout matches the map must be marked, in preset order. More than one
        // preset may share a layout.
        QStringList currentLayouts;
        for (const LayoutPresetButton *button : form->layoutButtons())
            if (button->isCurrent())
                currentLayouts << button->preset().title;
        QStringList expectedLayouts;
        for (const LayoutPreset &preset : LayoutPreset::all())
            if (preset.layout == map.layout)
                expectedLayouts << preset.title;
        QCOMPARE(currentLayouts, expectedLayouts);
        QStringList currentThemes;
        // Across the three theme categories, only the map's theme may be marked, or none when the
        // map has no theme id.
        for (ThemeCategory category : { ThemeCategory::classic, ThemeCategory::vibrant, ThemeCategory::custom })
            for (const ThemeSwatch *swatch : form->themeGrid()->swatches(category))
                if (swatch->isCurrent())
                    currentThemes << swatch->theme().id;
        QCOMPARE(currentThemes, map.canvas.themeId ? QStringList { *map.canvas.themeId } : QStringList {});
    }

    void newMapDefaults()
    {
        WindowHarness h(sampleTree().map);
        post(CommandNames::newDocument);
        const MindMap &map = h.editor().mindMap();
        QCOMPARE(map.nodes.size(), 1);
        QCOMPARE(map.nodes.first().title, QStringLiteral("Start Here"));
        QCOMPARE(map.nodes.first().position, Point(400, 300));
        QCOMPARE(map.canvas.background, QStringLiteral("#FAF8F2"));
        // The title joins the map title and topic count with an em dash, and the count is not made
        // singular.
        QCOMPARE(h->windowTitle(), QString::fromUtf8("Untitled Map — 1 topics"));
    }

    // Far out on the map that was open, a new map would show nothing: it starts in view.
    void newMapsStartInView_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariant>("object");
        QTest::newRow("new") << CommandNames::newDocument << QVariant();
        QTest::newRow("template") << CommandNames::newFromTemplate << QVariant(QStringLiteral("Project Plan"));
    }
    void newMapsStartInView()
    {
        QFETCH(QString, command);
        QFETCH(QVariant, object);
        WindowHarness h(sampleTree().map);
        MindMapViewModel &editor = h.editor();
        // Zoom and offset are set far from the defaults, so a new map that kept them would show
        // nothing.
        editor.setCanvasZoom(0.1);
        editor.setCanvasOffset(QSizeF(-50000, 90000));
        post(command, object);
        // Falls back to 800×600 when no canvas size has been recorded. A new map's first topic at
        // (400, 300) then gives the offset (400 − 600, 300 − 450) = (−200, −150) at zoom 1.5.
        const QSizeF size = editor.lastKnownCanvasSize.value_or(QSizeF(800, 600));
        const Point first = editor.mindMap().nodes.first().position;
        QCOMPARE(editor.canvasZoom(), 1.5);
        QCOMPARE(editor.canvasOffset(), QSizeF(size.width() / 2 - first.x * 1.5, size.height() / 2 - first.y * 1.5));
    }

    // A dirty document is saved before it is replaced; one that can't be saved is replaced
    // only when the user lets it go.
    void newSavesADirtyDocumentFirst()
    {
        WindowHarness h;
        MindMapViewModel &editor = h.editor();
        const QString file = h.dir.filePath(QStringLiteral("Plan.mindmap"));
        // A save location is recorded for a file that doesn't exist yet, so any file found later
        // was written by New.
        editor.recordSave(QUrl::fromLocalFile(file), true);
        editor.addNode(Point(5, 5));
        QVERIFY(editor.isDirty());
        post(CommandNames::newDocument);
        const std::optional<MindMap> saved = MindMapDocument::readFile(file);
        QVERIFY(saved);
        // The saved file holds the harness's one topic plus the added one. The new map then holds
        // just its starting topic.
        QCOMPARE(saved->nodes.size(), 2);
        QCOMPARE(editor.mindMap().nodes.size(), 1);
    }

    void unsavedChangesAsk_data()
    {
        QTest::addColumn<DocumentFlows::UnsavedChoice>("choice");
        QTest::addColumn<QString>("saveAsAnswer"); // the Save panel's answer; "" cancels it
        QTest::addColumn<bool>("replaced");
        // Cancel keeps the map. Discard replaces it. Save As replaces it only when the Save panel
        // returns a path.
        QTest::newRow("cancel") << DocumentFlows::UnsavedChoice::cancel << "" << false;
        QTest::newRow("discard") << DocumentFlows::UnsavedChoice::discard << "" << true;
        QTest::newRow("save as, saved") << DocumentFlows::UnsavedChoice::saveAs << "Kept.mindmap" << true;
        QTest::newRow("save as, panel cancelled") << DocumentFlows::UnsavedChoice::saveAs << "" << false;
    }

    void unsavedChangesAsk()
    {
        QFETCH(DocumentFlows::UnsavedChoice, choice);
        QFETCH(QString, saveAsAnswer);
        QFETCH(bool, replaced);
        WindowHarness h;
        int asked = 0;
        // Counts prompts, so each row can check the user was asked exactly once.
        h->flows()->setUnsavedPrompt([&] {
            ++asked;
            return choice;
        });
        // A file where the Documents folder should be: the auto-save can't write.
        const QString blocked = h.dir.filePath(QStringLiteral("blocked"));
        QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));
        h->flows()->setDocumentsFolder([blocked] { return blocked; });
        // An empty answer makes the scripted Save panel cancel.
        const QString kept = saveAsAnswer.isEmpty() ? QString() : h.dir.filePath(saveAsAnswer);
        h.flows.panels->answers = QStringList { kept };
        // The added topic makes the document dirty, which is what leads to the prompt.
        h.editor().addNode(Point(5, 5));
        post(CommandNames::newFromTemplate, QStringLiteral("Research"));
        QCOMPARE(asked, 1);
        // A replaced document has the template's title and is clean. A kept one stays dirty.
        QCOMPARE(h.editor().mindMap().title == QStringLiteral("Research"), replaced);
        QCOMPARE(h.editor().isDirty(), !replaced);
        if (!kept.isEmpty()) {
            // Save As must have written both topics to the chosen file.
            const std::optional<MindMap> saved = MindMapDocument::readFile(kept);
            QVERIFY(saved);
            QCOMPARE(saved->nodes.size(), 2);
        }
    }

    void requestCreateChild_data()
    {
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<bool>("added");
        // Topic ids are made with each map: "b" and "text:b" stand for topic b's id, as a
        // UUID and as its text.
        QTest::newRow("topic id") << QVariant(QStringLiteral("b")) << true;
        QTest::newRow("id of no topic") << QVariant::fromValue(QUuid::createUuid()) << false;
        QTest::newRow("id as text") << QVariant(QStringLiteral("text:b")) << false;
        QTest::newRow("no object") << QVariant() << false;
    }

    // Placeholders in the rows are swapped for this map's real id of b. Only a QUuid variant of an
    // existing topic adds a child, and the same id as text does not.
    void requestCreateChild()
    {
        QFETCH(QVariant, object);
        QFETCH(bool, added);
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        if (object == QVariant(QStringLiteral("b")))
            object = QVariant::fromValue(names["b"]);
        else if (object == QVariant(QStringLiteral("text:b")))
            object = names["b"].toString();
        post(CommandNames::requestCreateChild, object);
        // The sample tree holds 5 topics, so one added child makes 6.
        QCOMPARE(h.editor().mindMap().nodes.size(), added ? 6 : 5);
        if (added)
            QCOMPARE(parentOfNewest(names, h.editor()), QStringLiteral("b"));
    }

    void aiGenerateOpensThePromptSheet()
    {
        WindowHarness h;
        // The window must be shown and active before the sheet can open over it.
        QVERIFY(h.showActive());
        post(CommandNames::aiGenerate);
        QVERIFY(h.editor().showAIPrompt());
        QDialog *sheet = h->aiPromptSheet()->dialog();
        QVERIFY(sheet && sheet->isVisible());
        // The prompt sheet opens window-modal over the main window.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Dismissed by the user: the flag follows, so the command opens it again.
        sheet->reject();
        // Rejecting the dialog clears both the flag and the sheet's dialog.
        QVERIFY(!h.editor().showAIPrompt());
        QVERIFY(!h->aiPromptSheet()->dialog());
        post(CommandNames::aiGenerate);
        QVERIFY(h->aiPromptSheet()->dialog());
    }

    void showOnboardingAgain()
    {
        WindowHarness h; // "onboardingShown" is stored
        QVERIFY(h.showActive());
        // Because onboarding is already recorded as shown, no sheet opens at launch.
        QVERIFY(!h->onboardingSheet()->dialog());
        post(CommandNames::showOnboarding);
        QVERIFY(h->onboardingSheet()->dialog());
        // Clearing the flag closes the open sheet.
        h->windowState()->setShowOnboarding(false); // the sheet closes itself
        QVERIFY(!h->onboardingSheet()->dialog());
        // The stored "onboardingShown" setting stays true after the sheet closes.
        QCOMPARE(h.settings->value(QStringLiteral("onboardingShown")), QVariant(true));
    }

    void autoSaveBeforeQuit_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::newRow("dirty: written") << true;
        QTest::newRow("clean: nothing written") << false;
    }

    void autoSaveBeforeQuit()
    {
        QFETCH(bool, dirty);
        WindowHarness h;
        const QString file = h.dir.filePath(QStringLiteral("Plan.mindmap"));
        // Records a save location whose file doesn't exist yet, so the file's presence shows
        // whether anything was written.
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        if (dirty)
            h.editor().addNode(Point(5, 5));
        post(CommandNames::autoSaveBeforeQuit);
        // Only a dirty document is written, and either way the document is clean afterwards.
        QCOMPARE(QFileInfo::exists(file), dirty);
        QVERIFY(!h.editor().isDirty());
    }

    // Escape on the window: one rule per press, in order; unhandled presses pass on.
    void escapeSteps_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("afterEachPress");
        QTest::newRow("branch mode, then selection")
            << "branch selection" << QStringList { "selection", "", "passed on" };
        // Presenting selects the topic shown; leaving keeps it selected.
        QTest::newRow("presentation, then search")
            << "presenting search" << QStringList { "search selection", "selection", "", "passed on" };
        QTest::newRow("quick look, lens, selection")
            << "quicklook lens selection" << QStringList { "lens selection", "selection", "", "passed on" };
        QTest::newRow("region alone is kept") << "region" << QStringList { "passed on region" };
        QTest::newRow("edge selection") << "edge" << QStringList { "", "passed on" };
    }

    void escapeSteps()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, afterEachPress);
        const NamedMap names = sampleTree();
        WindowHarness h(names.map);
        MindMapViewModel &editor = h.editor();
        // Flags are matched as whole space-separated words, so "passed" is found in "passed on
        // region".
        const auto has = [](const QString &flags, const char *flag) {
            return flags.split(QLatin1Char(' ')).contains(QLatin1String(flag));
        };
        // Setup steps follow a fixed order. Selection comes before presenting, so presenting can
        // select the topic it shows.
        if (has(setup, "selection"))
            editor.selectNode(names["a"], false);
        if (has(setup, "edge"))
            editor.selectEdge(editor.mindMap().edges.first().id, false);
        if (has(setup, "region")) {
            editor.createRegion(Point(0, 0));
            editor.setSelectedRegionID(editor.mindMap().regions.first().id);
        }
        if (has(setup, "branch"))
            editor.beginEdgeCreation();
        if (has(setup, "search"))
            editor.toggleSearch();
        if (has(setup, "presenting"))
            editor.togglePresentation();
        if (has(setup, "quicklook"))
            editor.setQuickLookNodeID(names["b"]);
        if (has(setup, "lens"))
            editor.setActiveLens(MindMapViewModel::FocusLens::priority);

        for (const QString &expected : afterEachPress) {
            // A fresh event is made for each press, since whether it was accepted is read from
            // that event.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the window and handled synchronously before the checks run.
            QApplication::sendEvent(h.window.get(), &press);
            QCOMPARE(!press.isAccepted(), has(expected, "passed"));
            QCOMPARE(editor.isEdgeCreationMode(), has(expected, "branch"));
            QCOMPARE(editor.isPresentationMode(), has(expected, "presenting"));
            QCOMPARE(editor.isSearching(), has(expected, "search"));
            QCOMPARE(!editor.quickLookNodeID().isNull(), has(expected, "quicklook"));
            QCOMPARE(editor.activeLens() != MindMapViewModel::FocusLens::none, has(expected, "lens"));
            // A selected topic or a selected edge both count as "selection".
            QCOMPARE(
                !editor.selectedNodeIDs().isEmpty() || !editor.selectedEdgeIDs().isEmpty(), has(expected, "selection"));
            QCOMPARE(!editor.selectedRegionID().isNull(), has(expected, "region"));
        }
    }

    void commandsStopWithTheWindow()
    {
        // The harness is held by pointer so it can be destroyed in the middle of the test.
        auto h = std::make_unique<WindowHarness>();
        QPointer<MindMapViewModel> editor = &h->editor();
        h.reset();
        // The null QPointer shows the editor was destroyed along with the window.
        QVERIFY(!editor);
        // With the window gone, posted commands must reach nothing and must not crash.
        post(CommandNames::createNode); // no window: no effect, no crash
        post(CommandNames::newDocument);
    }
};

// QTEST_MAIN supplies `main` and the application object. The test class declares Q_OBJECT inside a
// .cpp file, so it needs the moc include that follows.
QTEST_MAIN(MainWindowCommandsTest)
#include "tst_MainWindowCommands.moc"
