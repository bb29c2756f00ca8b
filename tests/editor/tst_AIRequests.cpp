/*
 * Drives the mind map view model's AI requests against a scripted provider, then checks the map,
 * undo history, dirty flag, selection, progress line and error line. The test answers or fails
 * each provider call by its index. Each AIHarness points the view model's provider source at its
 * own scripted provider, and optionally at a second, offline one for the retry. settle() pumps the
 * event loop until no request runs, so an answer must be given before settle() or the wait times
 * out. Two pure helpers are tested directly: GeneratedMapFit::fit, which gives the zoom and offset
 * for a new map, and AIBranchWalks, which walks ancestry and branches over a TreeInfo.
 */
#include "EditorTestSupport.h"
#include "ScriptedProvider.h"
#include "ai/AIService.h"
#include "ai/AITreeConverter.h"
#include "ai/InMemoryKeyStore.h"
#include "ai/MockProvider.h"
#include "editor/AIBranchWalks.h"
#include "editor/GeneratedMapFit.h"

#include <QFile>
#include <QSignalSpy>

// Lets std::optional<GeneratedMapFit::View> be stored in a QVariant. QTest::addColumn and QFETCH
// require this for the view column in fit_data.
Q_DECLARE_METATYPE(std::optional<GeneratedMapFit::View>)

// The editor's AI requests: choosing the back end, generating, expanding and summarising,
// with results that arrive while the user goes on editing.
class AIRequestsTest : public QObject
{
    Q_OBJECT

    // An editor whose back end is a scripted provider the test answers.
    struct AIHarness : EditorHarness
    {
        // The test answers this provider, or makes it fail, by call index through answer() and
        // fail(). The source lambda set in the constructor returns this member.
        std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
        // Stays null until scriptOffline() is called.
        std::shared_ptr<ScriptedProvider> offline; // the retry's back end when set

        explicit AIHarness(MindMap map = MindMap())
            : EditorHarness(std::move(map))
        {
            // The lambda reads the provider member each time it runs, so the back end is looked up
            // per request rather than fixed at construction.
            vm->setAIProviderSource([this] { return provider; });
        }
        void scriptOffline()
        {
            offline = std::make_shared<ScriptedProvider>(QStringLiteral("Offline"));
            // Installs a second source for the offline retry. Tests that call this can script the
            // retry's answer and count its calls.
            vm->setOfflineAIProviderSource([this] { return offline; });
        }
        // Pumps events until no request runs.
        bool settle()
        {
            // qWaitFor returns false if the flag is still set when its timeout ends. The tests
            // wrap the call in QVERIFY, so a request that never finishes fails the test instead of
            // hanging it.
            return QTest::qWaitFor([this] { return !vm->aiIsGenerating(); });
        }
    };

    // Builds four topics: Root at (100, 200) with the children Branch and Other, and Leaf under
    // Branch. The positions matter where expansion places new topics relative to Branch at (300,
    // 200).
    static NamedMap family()
    {
        NamedMap m;
        m.topic("Root", 100, 200).topic("Branch", 300, 200).topic("Leaf", 500, 200).topic("Other", 300, 400);
        m.edge("Root", "Branch").edge("Branch", "Leaf").edge("Root", "Other");
        return m;
    }

    // Makes a three-topic answer: a root with two leaves. This is why a generated map is checked
    // for three nodes.
    static AITreeNode proposedMap()
    {
        return AITreeNode::withChildren(QStringLiteral("Proposed"),
            { AITreeNode::leaf(QStringLiteral("One")), AITreeNode::leaf(QStringLiteral("Two")) });
    }

private slots:
    // Every row expects the offline back end's name. Per the row names, a key-based choice without
    // a stored key also falls back, and so do a capitalised or unknown setting.
    void providerChoice_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing counts as offline") << QVariant() << "Smart (Offline)";
        QTest::newRow("apple") << QVariant("apple") << "Smart (Offline)";
        QTest::newRow("demo") << QVariant("demo") << "Smart (Offline)";
        QTest::newRow("claude without a key") << QVariant("claude") << "Smart (Offline)";
        QTest::newRow("openai without a key") << QVariant("openai") << "Smart (Offline)";
        QTest::newRow("case matters") << QVariant("Claude") << "Smart (Offline)";
        QTest::newRow("unknown") << QVariant("gpt") << "Smart (Offline)";
    }
    void providerChoice()
    {
        QFETCH(QVariant, setting);
        QFETCH(QString, name);
        EditorHarness h;
        InMemoryKeyStore keys;
        h->setKeyStore(&keys);
        // An invalid QVariant leaves the setting unset, which covers the missing-setting row.
        if (setting.isValid())
            h.settings->setValue(QStringLiteral("ai_provider"), setting);
        // No service exists until configureAIService() is called.
        QVERIFY(!h->aiService());
        // Counts aiServiceChanged so the test can show that the second configure announces nothing
        // new.
        QSignalSpy created(h.vm.get(), &MindMapViewModel::aiServiceChanged);
        h->configureAIService();
        QVERIFY(h->aiService());
        QCOMPARE(h->aiService()->provider()->name(), name);
        QVERIFY(!h->aiService()->isGenerating());
        QVERIFY(h->aiService()->progress().isEmpty());
        AIService *const first = h->aiService();
        h->configureAIService();
        QCOMPARE(h->aiService(), first); // kept; only its back end is replaced
        // Only the first configure emitted the signal.
        QCOMPARE(created.count(), 1);
    }

    // A generated map never replaces the open document: it opens as a new, unsaved, dirty one,
    // with no history and no save location of its own.
    void generationOpensANewDocument()
    {
        AIHarness h(family().map);
        // The fit below uses this canvas size, so the expected view is computed with the same
        // 1000x700.
        h->lastKnownCanvasSize = QSizeF(1000, 700);
        const QString file = h.dir.filePath(QStringLiteral("My Topic.mindmap"));
        // Creates the file on disk so the recorded save points at a real path, which the generated
        // document must not inherit.
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        h->recordSave(QUrl::fromLocalFile(file), true);
        h->generateMap(QStringLiteral("Plan a trip"), MindMap::Layout::radial);
        QVERIFY(h->aiIsGenerating());
        QCOMPARE(h->aiProgress(), QStringLiteral("Generating map..."));
        QCOMPARE(h.provider->call(0).request, AIRequest::generateMap(QStringLiteral("Plan a trip")));
        // This edit lands before the answer and adds one undo step. The generated document must
        // then start with empty undo and redo stacks.
        h->updateNodeNotes(h->mindMap().nodes.first().id, QStringLiteral("typed while waiting"));
        QCOMPARE(h->undoStack().size(), 1);

        // Answers call 0. The result is applied only once events are pumped, which is why settle()
        // comes next.
        h.provider->answer(0, proposedMap());
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap().title, QStringLiteral("Proposed"));
        // The three topics are Proposed and its two leaves.
        QCOMPARE(h->mindMap().nodes.size(), 3);
        CHECK_MAP(*h);
        QVERIFY(h->undoStack().isEmpty() && h->redoStack().isEmpty());
        QVERIFY(h->isDirty());
        QVERIFY(h->lastSavedFilePath().isEmpty());
        QVERIFY(!h->hasExplicitSavePath());
        QVERIFY(h->aiProgress().isEmpty());
        QVERIFY(h->aiError().isNull());
        // The canvas must show exactly what fit() gives for the new map at the last known canvas
        // size.
        const std::optional<GeneratedMapFit::View> view = GeneratedMapFit::fit(h->mindMap(), Size(1000, 700));
        QCOMPARE(h->canvasZoom(), view->zoom);
        QCOMPARE(h->canvasOffset(), view->offset.toQSizeF());
    }

    // The window opens the map (after saving the open document); until it does, and when the
    // user cancels, the open document stays as it is.
    void generatedMapGoesThroughTheWindow()
    {
        AIHarness h(family().map);
        h->lastKnownCanvasSize = QSizeF(1000, 700);
        const MindMap before = h->mindMap();
        std::optional<MindMap> offered;
        std::function<void()> opened;
        // With an opener installed, the generated map and a done callback go to the opener, and
        // the view model's own map is not replaced.
        h->setNewDocumentOpener([&](MindMap map, std::function<void()> done) {
            offered = std::move(map);
            opened = std::move(done);
        });
        h->generateMap(QStringLiteral("Plan a trip"), MindMap::Layout::radial);
        h.provider->answer(0, proposedMap());
        QVERIFY(h.settle());
        QVERIFY(!h->aiIsGenerating());
        QVERIFY(offered && opened);
        QCOMPARE(offered->title, QStringLiteral("Proposed"));
        // Until the opener acts, the open document stays unchanged and clean.
        QCOMPARE(h->mindMap(), before);
        QVERIFY(!h->isDirty());
        // The window opened it: the view is fitted to it.
        h->setMindMap(*offered);
        // Calling done after the window has set the map is what fits the view. The zoom check
        // shows the view fits the offered map.
        opened();
        const std::optional<GeneratedMapFit::View> view = GeneratedMapFit::fit(*offered, Size(1000, 700));
        QCOMPARE(h->canvasZoom(), view->zoom);
    }

    // The generated map replaces every topic and edge, so nothing of the old selection is
    // left to show in the inspector or to act on.
    void generatedMapLeavesNothingSelected()
    {
        NamedMap m = family();
        AIHarness h(m.map);
        // Selects topics and an edge of the old map. All of these ids disappear with the generated
        // map.
        h->setSelectedNodeIDs(OrderedIdSet { m["Root"], m["Branch"] });
        h->setSelectedEdgeIDs(OrderedIdSet { m.map.edges.first().id });
        h->generateMap(QStringLiteral("Plan a trip"), MindMap::Layout::radial);
        h.provider->answer(0, proposedMap());
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap().title, QStringLiteral("Proposed"));
        QVERIFY(h->selectedNodeIDs().isEmpty());
        QVERIFY(h->selectedEdgeIDs().isEmpty());
    }

    void failingProviderRetriedOffline()
    {
        AIHarness h(family().map);
        // Every call fails with an authentication error, so generation retries offline. No offline
        // source is scripted here, so the map whose title is checked below comes from the default
        // offline back end.
        h.provider->setAutoAnswer(ScriptedProvider::failing(AIProviderError::authenticationFailed()));
        h->generateMap(QStringLiteral("SWOT analysis of our startup"), MindMap::Layout::tree);
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap().title, QString::fromUtf8("Our Startup — SWOT"));
        // The map is the offline generator's, and the error line says so.
        QCOMPARE(h->aiError(),
            QStringLiteral("This map was made offline because %1 could not answer: Invalid API key")
                .arg(h.provider->name()));
        QVERIFY(h->undoStack().isEmpty()); // a new document
        QCOMPARE(h->aiService()->provider(), h.provider); // the retry does not replace the service's back end
    }

    void bothAttemptsFail()
    {
        AIHarness h(family().map);
        h.scriptOffline();
        // The two back ends fail with different errors, so the error shown tells which attempt
        // produced it.
        h.provider->setAutoAnswer(ScriptedProvider::failing(AIProviderError::authenticationFailed()));
        h.offline->setAutoAnswer(ScriptedProvider::failing(AIProviderError::rateLimited()));
        const MindMap before = h->mindMap();
        h->lastKnownCanvasSize = QSizeF(900, 600);
        h->generateMap(QStringLiteral("p"), MindMap::Layout::orgChart);
        QVERIFY(h.settle());
        QCOMPARE(h->aiError(), QString::fromUtf8("Rate limited — try again shortly")); // the second error
        // A generation that fails twice leaves the document, its history and its clean state as
        // they were.
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
        // The retry asked for the same thing.
        QCOMPARE(h.offline->call(0).request, AIRequest::generateMap(QStringLiteral("p")));
    }

    void resultAfterNewDocumentDropped()
    {
        AIHarness h(family().map);
        h->generateMap(QStringLiteral("p"), MindMap::Layout::tree);
        // New document: the window replaces the map and empties the history.
        const MindMap fresh;
        // The map is replaced and the history cleared while the request runs. The late answer must
        // not overwrite this fresh document.
        h->setMindMap(fresh);
        h->clearHistory();
        h->setDirty(false);
        h.provider->answer(0, proposedMap());
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap(), fresh);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
        // The late answer is dropped silently, with no error line either.
        QVERIFY(h->aiError().isNull());
    }

    void failureAfterNewDocumentNotRetried()
    {
        AIHarness h(family().map);
        h.scriptOffline();
        h->generateMap(QStringLiteral("p"), MindMap::Layout::tree);
        // Clearing history alone makes the pending request stale. Its failure is neither retried
        // offline nor reported.
        h->clearHistory();
        h.provider->fail(0, AIProviderError::rateLimited());
        QVERIFY(h.settle());
        QCOMPARE(h.offline->callCount(), 0);
        QVERIFY(h->aiError().isNull());
    }

    void emptyGeneratedMapKeepsTheView()
    {
        AIHarness h(family().map);
        h->setCanvasZoom(1.7);
        h->setCanvasOffset(QSizeF(11, 12));
        h->generateMap(QStringLiteral("p"), MindMap::Layout::tree);
        // A map with no topics has no fit (see the "no topics" row of fit_data), so the zoom and
        // offset set above survive.
        MindMap empty { MindMap::Blank {} };
        h->fitViewToGeneratedMap(empty, Size(1200, 800));
        QCOMPARE(h->canvasZoom(), 1.7);
        QCOMPARE(h->canvasOffset(), QSizeF(11, 12));
    }

    void fit_data()
    {
        using V = std::optional<GeneratedMapFit::View>;
        QTest::addColumn<QList<Point>>("centres");
        QTest::addColumn<Size>("canvas");
        QTest::addColumn<V>("view");
        // Each expected offset is the canvas centre minus the midpoint of the topic centres, times
        // the zoom. Here the midpoint is (300, 150), the centre is (500, 350) and the zoom is 1,
        // giving (200, 200).
        QTest::newRow("zoom capped at 1") << QList<Point> { { 0, 0 }, { 600, 300 } } << Size(1000, 700)
                                          << V(GeneratedMapFit::View { 1.0, Size(200, 200) });
        // The midpoint is (1900, 0) and the centre is (600, 400), so the offset is (600 - 1900 *
        // 0.26, 400 - 0).
        QTest::newRow("wide map") << QList<Point> { { 0, 0 }, { 3800, 0 } } << Size(1200, 800)
                                  << V(GeneratedMapFit::View { 0.26, Size(600 - 1900 * 0.26, 400) });
        // The row name gives a zoom of 0.2 for a 150-wide canvas. The midpoint (50, 50) times 0.2
        // is 10, which is taken off the centre (75, 400).
        QTest::newRow("narrow canvas: 0.2") << QList<Point> { { 0, 0 }, { 100, 100 } } << Size(150, 800)
                                            << V(GeneratedMapFit::View { 0.2, Size(75 - 10, 400 - 10) });
        // A single topic is its own midpoint: (600 - 50, 400 - 80) = (550, 320) at zoom 1.
        QTest::newRow("one topic") << QList<Point> { { 50, 80 } } << Size(1200, 800)
                                   << V(GeneratedMapFit::View { 1.0, Size(550, 320) });
        // No topics gives no view at all, and the editor then leaves its zoom and offset alone.
        QTest::newRow("no topics") << QList<Point> {} << Size(1200, 800) << V();
    }
    void fit()
    {
        QFETCH(QList<Point>, centres);
        QFETCH(Size, canvas);
        QFETCH(std::optional<GeneratedMapFit::View>, view);
        MindMap map { MindMap::Blank {} };
        for (const Point &p : centres)
            map.nodes.append(Node::make(QStringLiteral("t"), p));
        const std::optional<GeneratedMapFit::View> got = GeneratedMapFit::fit(map, canvas);
        // Compares presence first, so the field checks run only when a view is expected.
        QCOMPARE(got.has_value(), view.has_value());
        if (view) {
            // QCOMPARE on doubles is fuzzy, so products such as 1900 * 0.26 match without exact
            // rounding.
            QCOMPARE(got->zoom, view->zoom);
            QCOMPARE(got->offset.width, view->offset.width);
            QCOMPARE(got->offset.height, view->offset.height);
        }
    }

    void fitUsesTheRequestSizeUntilTheCanvasReports()
    {
        AIHarness h;
        MindMap map { MindMap::Blank {} };
        map.nodes.append(Node::make(QStringLiteral("a"), Point(0, 0)));
        map.nodes.append(Node::make(QStringLiteral("b"), Point(600, 300)));
        // No canvas size is known yet, so the passed 1000x700 is used: (500, 350) - (300, 150) =
        // (200, 200).
        h->fitViewToGeneratedMap(map, Size(1000, 700));
        QCOMPARE(h->canvasOffset(), QSizeF(200, 200));
        // Once the canvas has reported 1200x800, that size wins over the passed one: (600, 400) -
        // (300, 150) = (300, 250).
        h->lastKnownCanvasSize = QSizeF(1200, 800);
        h->fitViewToGeneratedMap(map, Size(1000, 700));
        QCOMPARE(h->canvasOffset(), QSizeF(300, 250));
    }

    void expansionPath_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("depth");
        // The path joins titles with " > " from the root down. Depth counts edges from the root,
        // and the new topic's style is expected at depth + 1.
        QTest::newRow("root: its own title") << "Root"
                                             << "Root" << 0;
        QTest::newRow("two levels down") << "Leaf"
                                         << "Root > Branch > Leaf" << 2;
    }
    void expansionPath()
    {
        QFETCH(QString, topic);
        QFETCH(QString, path);
        QFETCH(int, depth);
        const NamedMap m = family();
        AIHarness h(m.map);
        h->expandNodeWithAI(m[topic]);
        QCOMPARE(h->aiProgress(), "Expanding " + topic + "...");
        QCOMPARE(h.provider->call(0).request, AIRequest::expandNode(topic, path));
        h.provider->answer(0, AITreeNode::withChildren("x", { AITreeNode::leaf("New") }));
        QVERIFY(h.settle());
        const Node added = h->mindMap().nodes.last();
        QCOMPARE(added.title, QStringLiteral("New"));
        // Builds the style expected one level below the expanded topic from the map's theme and
        // the harness settings, so the check follows the theme rather than fixed values.
        const AITreeConverter converter { Size(), MindMap::Layout::tree, h->mindMap().canvas.themeId,
            h.settings.get() };
        QCOMPARE(added.style, converter.nodeStyle(depth + 1));
        // The added topic hangs directly under the expanded one.
        QCOMPARE(h->treeInfo().parent.value(added.id), m[topic]);
    }

    void expansionAddsUnderTheTopic()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        h->selectNode(m["Branch"], false);
        h->expandNodeWithAI(); // the selected topic
        // The answer's root title is ignored. Only its descendants become topics, five in all (A,
        // A1, A2, B, C), appended after the four existing ones.
        h.provider->answer(0,
            AITreeNode::withChildren("ignored",
                { AITreeNode::withChildren("A", { AITreeNode::leaf("A1"), AITreeNode::leaf("A2") }),
                    AITreeNode::leaf("B"), AITreeNode::leaf("C") }));
        QVERIFY(h.settle());
        CHECK_MAP(*h);
        const MindMap &map = h->mindMap();
        QCOMPARE(map.nodes.size(), 4 + 5);
        QCOMPARE(map.nodes.at(4).title, QStringLiteral("A"));
        QCOMPARE(map.nodes.at(4).position, Point(480, 140)); // parent (300, 200): x + 180, y - 60
        QCOMPARE(map.nodes.at(5).position, Point(660, 90)); // A's first child: y - 50
        // The modification time is stamped from the harness clock.
        QCOMPARE(map.updatedAt, h.clock);
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->isDirty());
        // A single undo removes the whole expansion and restores the original map exactly.
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    void expansionWithNothingToExpand_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("missing");
        QTest::newRow("no argument, empty selection") << false << false;
        QTest::newRow("unknown topic") << false << true;
    }
    void expansionWithNothingToExpand()
    {
        QFETCH(bool, missing);
        AIHarness h(family().map);
        QSignalSpy busy(h.vm.get(), &MindMapViewModel::aiIsGeneratingChanged);
        // A null id falls back to the selection, which is empty here, while a fresh random id
        // names no topic. In both cases no call is made and the busy flag never changes.
        h->expandNodeWithAI(missing ? QUuid::createUuid() : QUuid());
        QCOMPARE(h.provider->callCount(), 0);
        QCOMPARE(busy.count(), 0);
        QVERIFY(h->undoStack().isEmpty());
    }

    void expansionOfADeletedTopicDropped()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        // The topic is deleted while the request runs, which adds undo steps. The late answer must
        // add none.
        h->expandNodeWithAI(m["Leaf"]);
        h->selectNode(m["Leaf"], false);
        h->deleteSelection();
        const MindMap afterDelete = h->mindMap();
        const qsizetype steps = h->undoStack().size();
        h->setSelectedRegionID(QUuid::createUuid()); // stale: a refused result drops it too
        h.provider->answer(0, AITreeNode::withChildren("x", { AITreeNode::leaf("New") }));
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap(), afterDelete);
        QCOMPARE(h->undoStack().size(), steps);
        QVERIFY(h->selectedRegionID().isNull());
        QCOMPARE(h->aiError(), QStringLiteral("Could not expand \"Leaf\": the topic was deleted meanwhile."));
    }

    void expansionFailureShowsItsError()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        h->expandNodeWithAI(m["Root"]);
        // A network error's message is shown as it is, with no prefix.
        h.provider->fail(0, AIError::network(QStringLiteral("Connection refused")));
        QVERIFY(h.settle());
        QCOMPARE(h->aiError(), QStringLiteral("Connection refused"));
        QVERIFY(h->undoStack().isEmpty());
        QCOMPARE(h->mindMap(), m.map);
    }

    void emptyExpansionChangesNothing()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        h->expandNodeWithAI(m["Root"]);
        // An answer with no children adds nothing, records no undo step and leaves the document
        // clean.
        h.provider->answer(0, AITreeNode("nothing"));
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap(), m.map);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    void summaryBecomesTheNotes()
    {
        NamedMap m = family();
        // Index 1 is Branch, following the order in which family() adds topics.
        m.map.nodes.mutableAt(1).notes = QStringLiteral("branch notes");
        AIHarness h(m.map);
        h->summarizeNode(m["Branch"]);
        QCOMPARE(h->aiProgress(), QStringLiteral("Summarizing..."));
        // The request carries the branch's titles in pre-order, with their notes in the same
        // order. Leaf's empty notes appear as an empty string.
        QCOMPARE(h.provider->call(0).request, AIRequest::summarizeBranch({ "Branch", "Leaf" }, { "branch notes", "" }));
        // The answer's notes text, not its title, becomes Branch's notes.
        h.provider->answer(0, AITreeNode("Summary", QStringLiteral("Short.")));
        QVERIFY(h.settle());
        QCOMPARE(topicOf(*h, m["Branch"]).notes, QStringLiteral("Short."));
        QCOMPARE(h->undoStack().size(), 1);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        // Undo brings back the earlier notes, so the summary is a single undoable step.
        h->undo();
        QCOMPARE(topicOf(*h, m["Branch"]).notes, QStringLiteral("branch notes"));
    }

    void summaryOfADeletedTopicDropped()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        h->summarizeNode(m["Other"]);
        h->selectNode(m["Other"], false);
        h->deleteSelection();
        const qsizetype steps = h->undoStack().size();
        h.provider->answer(0, AITreeNode("Summary", QStringLiteral("late")));
        QVERIFY(h.settle());
        // The late summary records nothing and reports the deletion instead.
        QCOMPARE(h->undoStack().size(), steps);
        QCOMPARE(h->aiError(), QStringLiteral("Could not summarize \"Other\": the topic was deleted meanwhile."));
    }

    // Two requests at once: the busy flag stays until the last one ends, and the progress line
    // shows the one still running.
    void overlappingRequestsKeepTheBusyFlag()
    {
        const NamedMap m = family();
        AIHarness h(m.map);
        h->expandNodeWithAI(m["Root"]);
        // Call 0 is the expansion and call 1 the summary. The progress line shows the request
        // started last.
        h->summarizeNode(m["Branch"]);
        QCOMPARE(h->aiProgress(), QStringLiteral("Summarizing..."));
        h.provider->answer(1, AITreeNode("S", QStringLiteral("done")));
        // Waits on the notes rather than using settle(), because the expansion keeps the busy flag
        // set.
        QVERIFY(QTest::qWaitFor([&] { return topicOf(*h, m["Branch"]).notes == QStringLiteral("done"); }));
        QVERIFY(h->aiIsGenerating());
        // With the summary done, the progress line goes back to the request still running.
        QCOMPARE(h->aiProgress(), QStringLiteral("Expanding Root..."));
        h.provider->fail(0, AIProviderError::rateLimited());
        QVERIFY(h.settle());
        QVERIFY(h->aiProgress().isEmpty());
        QCOMPARE(h->aiError(), QString::fromUtf8("Rate limited — try again shortly"));
    }

    // With the offline back end the whole request runs headless, without a network.
    void offlineGeneration()
    {
        // No scripted source is installed, so the "demo" setting chooses the back end and
        // everything runs offline.
        EditorHarness h;
        h.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("demo"));
        h->generateMap(QStringLiteral("Create a mind map about coffee with 4 branches"), MindMap::Layout::tree);
        QVERIFY(QTest::qWaitFor([&] { return !h->aiIsGenerating(); }));
        QCOMPARE(h->mindMap().title, QStringLiteral("Coffee"));
        // The title topic plus the four requested branches.
        QCOMPARE(h->mindMap().nodes.size(), 5);
        CHECK_MAP(*h);
        const NamedMap m = family();
        // Switches to family() so that the offline expansion and summary run on known topics.
        h->setMindMap(m.map);
        h->expandNodeWithAI(m["Leaf"]);
        QVERIFY(QTest::qWaitFor([&] { return !h->aiIsGenerating(); }));
        QCOMPARE(h->mindMap().nodes.size(), 4 + 4); // the generic expansion
        h->summarizeNode(m["Root"]);
        QVERIFY(QTest::qWaitFor([&] { return !h->aiIsGenerating(); }));
        // The offline summary lists the branch's titles in pre-order.
        QVERIFY(topicOf(*h, m["Root"]).notes.startsWith(QStringLiteral("This branch covers: Root, Branch, Leaf")));
    }

    // An editor that goes away stops its requests: the back end sees the cancellation.
    void destroyedEditorCancels()
    {
        auto h = std::make_unique<AIHarness>(family().map);
        (*h)->generateMap(QStringLiteral("p"), MindMap::Layout::tree);
        // Keeps the request's cancellation token by value, so it can still be checked after the
        // editor is destroyed.
        const AICancellation cancel = h->provider->call(0).cancel;
        QVERIFY(!cancel.isCancelled());
        // Holds the provider beyond the harness so that the late answer can still be sent.
        auto provider = h->provider;
        h.reset();
        QVERIFY(cancel.isCancelled());
        provider->answer(0, proposedMap()); // nobody is left to apply it
        // Delivers whatever the late answer queued. This test only requires that this runs
        // through.
        QCoreApplication::processEvents();
    }

    void ancestryWalks_data()
    {
        QTest::addColumn<QStringList>("edges"); // "from>to"
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("ancestry");
        QTest::addColumn<QStringList>("branch");
        // Ancestry lists titles from the root down to the topic. Branch lists the topic and its
        // descendants in pre-order.
        QTest::newRow("chain") << QStringList { "a>b", "b>c" } << "c" << QStringList { "a", "b", "c" }
                               << QStringList { "c" };
        QTest::newRow("branch pre-order")
            << QStringList { "a>b", "b>c", "a>d" } << "a" << QStringList { "a" } << QStringList { "a", "b", "c", "d" };
        // In a cycle each walk stops at the first repeat, so every title appears once.
        QTest::newRow("cycle ends") << QStringList { "a>b", "b>c", "c>a" } << "b" << QStringList { "c", "a", "b" }
                                    << QStringList { "b", "c", "a" };
        QTest::newRow("self loop") << QStringList { "a>a" } << "a" << QStringList { "a" } << QStringList { "a" };
        // An id with no topic ends the ancestry walk and is not listed.
        QTest::newRow("parent without topic")
            << QStringList { "ghost>a", "a>b" } << "b" << QStringList { "a", "b" } << QStringList { "b" };
        // A child with no topic is left out of the titles, but its own children are still visited.
        QTest::newRow("child without topic, visited on")
            << QStringList { "a>ghost", "ghost>b" } << "a" << QStringList { "a" } << QStringList { "a", "b" };
    }
    void ancestryWalks()
    {
        QFETCH(QStringList, edges);
        QFETCH(QString, topic);
        QFETCH(QStringList, ancestry);
        QFETCH(QStringList, branch);
        NamedMap m;
        for (const char *name : { "a", "b", "c", "d" })
            m.topic(QString::fromLatin1(name));
        // ghost gets an id but no topic, so the lookup finds nothing for it while edges still use
        // it.
        m.ids.insert(QStringLiteral("ghost"), QUuid::createUuid());
        for (const QString &e : edges)
            m.edge(e.section('>', 0, 0), e.section('>', 1, 1));
        const TreeInfo info = TreeInfo::build(m.map);
        // The walks reach topics only through this lookup.
        const AIBranchWalks::Lookup lookup = [&](const QUuid &id) { return m.map.node(id); };
        QCOMPARE(AIBranchWalks::ancestry(m[topic], info, lookup), ancestry);
        QCOMPARE(AIBranchWalks::branch(m[topic], info, lookup).titles, branch);
    }

    // 200,000 levels: the walks keep no call stack.
    void deepWalks()
    {
        NamedMap m;
        m.topic(QStringLiteral("0"));
        // Builds a chain of 200,001 topics: 0 -> 1 -> ... -> 200000.
        for (int i = 1; i <= 200000; ++i)
            m.topic(QString::number(i)).edge(QString::number(i - 1), QString::number(i));
        const TreeInfo info = TreeInfo::build(m.map);
        QHash<QUuid, const Node *> index;
        // Indexes topics by id so each lookup step is a hash lookup.
        for (const Node &n : m.map.nodes)
            index.insert(n.id, &n);
        const AIBranchWalks::Lookup lookup = [&](const QUuid &id) { return index.value(id); };
        // Both walks cover the whole chain, giving 200,001 titles each way.
        QCOMPARE(AIBranchWalks::ancestry(m[QStringLiteral("200000")], info, lookup).size(), 200001);
        QCOMPARE(AIBranchWalks::branch(m[QStringLiteral("0")], info, lookup).titles.size(), 200001);
    }
};

// Starts a QCoreApplication only, since these tests open no windows.
QTEST_GUILESS_MAIN(AIRequestsTest)
#include "tst_AIRequests.moc"
