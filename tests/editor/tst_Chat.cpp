/*
 * Checks the editor's chat. ChatMapContext renders the map as an outline that is cut to 3000
 * characters plus a 16-character marker. sendChatMessage appends the user's message and asks an AI
 * provider. ScriptedProvider records each call and lets the test answer or fail it later, so
 * waitForCalls and waitForMessages pump events until the asynchronous steps land. Cancelling,
 * sending again, clearing the history and destroying the editor each affect the cancellation token
 * recorded with a call. Applying a reply's tree either opens it as a new document through the
 * window's opener or adds it under the selected topic as one undo step.
 */
#include "../ai/TreeText.h"
#include "EditorTestSupport.h"
#include "ScriptedProvider.h"
#include "ai/AIService.h"
#include "ai/AITreeConverter.h"
#include "editor/ChatMapContext.h"
#include "editor/GeneratedMapFit.h"

#include <QSignalSpy>

// Registers std::optional<AIError> with the meta-type system so it can serve as a QTest data
// column in failures_data.
Q_DECLARE_METATYPE(std::optional<AIError>)

// The chat in the editor: the outline sent with each question, the history, answers that
// arrive later, cancelling, and applying a proposed map.
class ChatTest : public QObject
{
    Q_OBJECT

    struct ChatHarness : EditorHarness
    {
        // Shared so a test can keep the provider after the harness is gone and still answer a call
        // (see editorGoingAwayCancelsTheRequest).
        std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();

        explicit ChatHarness(MindMap map = MindMap())
            : EditorHarness(std::move(map))
        {
            // The source hands out this harness's scripted provider; the lambda captures this, so
            // it must not outlive the harness.
            vm->setAIProviderSource([this] { return provider; });
        }
        // Pumps events until the provider has been asked `count` times.
        bool waitForCalls(qsizetype count)
        {
            // qWaitFor gives up after its default timeout and returns false, which the callers'
            // QVERIFY turns into a failure.
            return QTest::qWaitFor([&] { return provider->callCount() >= count; });
        }
        bool waitForMessages(qsizetype count)
        {
            // Counts every message, so a "Cancelled." note counts the same as an answer.
            return QTest::qWaitFor([&] { return vm->chatMessages().size() >= count; });
        }
        const ChatMessage &last() const { return vm->chatMessages().last(); }
    };

    // Builds the whole, uncut outline through a fresh view model's tree info. The lookup returns
    // null for an ID with no topic, which is how edges to missing topics get skipped.
    static QString outlineOf(const MindMap &map)
    {
        MindMapViewModel vm(map);
        const TreeInfo &info = vm.treeInfo();
        return ChatMapContext::outline(map, info, [&vm](const QUuid &id) -> const Node * {
            const qsizetype i = vm.indexOfNode(id);
            return i < 0 ? nullptr : &vm.mindMap().nodes.at(i);
        });
    }

    // A JSON tree titled Trip with the children Flights and Hotels; as a reply it becomes the tree
    // Trip[Flights,Hotels].
    static QString proposal()
    {
        return QStringLiteral("{\"title\":\"Trip\",\"children\":[{\"title\":\"Flights\"},{\"title\":\"Hotels\"}]}");
    }

private slots:
    // Format: "Title:", then "Nodes:" counting every topic, then one "- " line per topic, indented
    // two spaces per level, with notes in brackets after the title.
    void outline_data()
    {
        QTest::addColumn<MindMap>("map");
        QTest::addColumn<QString>("outline");

        NamedMap plan;
        plan.map.title = QStringLiteral("Plan");
        plan.topic("Goals").topic("Beta").edge("Goals", "Beta");
        plan.map.nodes.mutableAt(0).notes = QStringLiteral("Ship it");
        QTest::newRow("one root with notes and a child")
            << plan.map << "Title: Plan\nNodes: 2\n- Goals [Ship it]\n  - Beta";

        NamedMap empty;
        empty.map.title = QStringLiteral("Empty");
        QTest::newRow("no topics") << empty.map << "Title: Empty\nNodes: 0";

        NamedMap forest;
        forest.map.title = QStringLiteral("F");
        // Topics are added as B, A, b1, b2, b1x, so B comes before A among the roots even though A
        // sorts first by name.
        forest.topic("B").topic("A").topic("b1").topic("b2").topic("b1x");
        forest.edge("B", "b1").edge("B", "b2").edge("b1", "b1x");
        QTest::newRow("roots in map order, children in edge order")
            << forest.map << "Title: F\nNodes: 5\n- B\n  - b1\n    - b1x\n  - b2\n- A";

        NamedMap longNotes;
        longNotes.map.title = QStringLiteral("N");
        longNotes.topic("T");
        // Notes of 60 'n' plus X keep exactly the 60 'n' and add no ellipsis.
        longNotes.map.nodes.mutableAt(0).notes = QString(60, QLatin1Char('n')) + QLatin1Char('X');
        QTest::newRow("notes cut at 60") << longNotes.map
                                         << "Title: N\nNodes: 1\n- T [" + QString(60, QLatin1Char('n')) + "]";

        NamedMap emoji;
        emoji.map.title = QStringLiteral("E");
        emoji.topic("T");
        // A family emoji is one character of eleven UTF-16 code units.
        const QString family
            = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
        // 59 letters plus the family emoji make 60 characters, so the emoji stays whole and "zz"
        // is dropped; a cut by code units would split the emoji.
        emoji.map.nodes.mutableAt(0).notes = QString(59, QLatin1Char('a')) + family + QStringLiteral("zz");
        QTest::newRow("notes cut by characters")
            << emoji.map << "Title: E\nNodes: 1\n- T [" + QString(59, QLatin1Char('a')) + family + "]";

        NamedMap lines;
        lines.map.title = QStringLiteral("L");
        lines.topic("T");
        lines.map.nodes.mutableAt(0).notes = QStringLiteral("one\ntwo");
        QTest::newRow("a line break in notes stays") << lines.map << "Title: L\nNodes: 1\n- T [one\ntwo]";

        NamedMap cycle;
        cycle.map.title = QStringLiteral("C");
        cycle.topic("R").topic("A").topic("B").topic("S");
        // B→A returns to a topic already shown, so the walk stops there. S's only parent is
        // itself, so S is no root and gets no line, yet "Nodes: 4" still counts it.
        cycle.edge("R", "A").edge("A", "B").edge("B", "A").edge("S", "S");
        QTest::newRow("cycles and self-loops end") << cycle.map << "Title: C\nNodes: 4\n- R\n  - A\n    - B";

        NamedMap diamond;
        diamond.map.title = QStringLiteral("D");
        diamond.topic("R").topic("A").topic("B").topic("J");
        // J is reached through A first and is not repeated under B.
        diamond.edge("R", "A").edge("R", "B").edge("A", "J").edge("B", "J");
        QTest::newRow("a topic with two parents shows once")
            << diamond.map << "Title: D\nNodes: 4\n- R\n  - A\n    - J\n  - B";

        NamedMap dangling;
        dangling.map.title = QStringLiteral("G");
        dangling.topic("R");
        // The edge points to a fresh UUID; the node count stays 1 and no line is written for it.
        dangling.map.edges.append(Edge::make(dangling["R"], QUuid::createUuid()));
        QTest::newRow("an edge to no topic gives no line") << dangling.map << "Title: G\nNodes: 1\n- R";
    }
    void outline()
    {
        QFETCH(MindMap, map);
        QFETCH(QString, outline);
        QCOMPARE(outlineOf(map), outline);
    }

    // The indentation of a deep map alone would make an outline far larger than memory; the
    // context stops at its limit.
    void deepMapContextStaysSmall()
    {
        NamedMap chain;
        chain.map.title = QStringLiteral("Deep");
        chain.topic("0");
        // Topic i becomes the only child of topic i-1, giving a single path 200000 levels deep.
        for (int i = 1; i < 200000; ++i)
            chain.topic(QString::number(i)).edge(QString::number(i - 1), QString::number(i));
        MindMapViewModel vm(chain.map);
        const QString context = vm.mapContextForChat();
        QCOMPARE(context.size(), 3000 + 16);
        QVERIFY(context.startsWith(QStringLiteral("Title: Deep\nNodes: 200000\n- 0\n  - 1\n    - 2\n")));
        QVERIFY(context.endsWith(QStringLiteral("\n... (truncated)")));
    }

    // The view model's context must equal cutting the whole outline; 5 topics fit uncut, while 400
    // topics pass the limit both with plain titles and with titles whose characters take two code
    // units each.
    void boundedOutlineIsTheStartOfTheWholeOne_data()
    {
        QTest::addColumn<int>("topics");
        QTest::addColumn<QString>("title");
        QTest::newRow("short") << 5 << "Topic";
        QTest::newRow("long, plain") << 400 << "Topic";
        QTest::newRow("long, many code units per character") << 400 << QString("e\u0301").repeated(20);
    }
    void boundedOutlineIsTheStartOfTheWholeOne()
    {
        QFETCH(int, topics);
        QFETCH(QString, title);
        NamedMap flat;
        for (int i = 0; i < topics; ++i)
            flat.topic(title + QString::number(i));
        MindMapViewModel vm(flat.map);
        QCOMPARE(vm.mapContextForChat(), ChatMapContext::truncated(outlineOf(flat.map)));
    }

    // Exactly 3000 characters pass whole and 3001 are cut to 3000 plus the marker. The limit
    // counts characters, so 3000 accented letters, which take 6000 code units, still pass whole.
    void truncated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        const QString a3000(3000, QLatin1Char('a'));
        QTest::newRow("3000 whole") << a3000 << a3000;
        QTest::newRow("3001 cut") << a3000 + "b" << a3000 + "\n... (truncated)";
        const QString accent = QStringLiteral("e\u0301"); // one character of two code units
        QTest::newRow("counted in characters") << accent.repeated(3000) << accent.repeated(3000);
        QTest::newRow("cut between characters") << accent.repeated(3001) << accent.repeated(3000) + "\n... (truncated)";
    }
    void truncated()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(ChatMapContext::truncated(text), sent);
    }

    // 400 topics overflow the limit; the provider must receive exactly the cut outline, the same
    // text mapContextForChat returns.
    void contextSentIsTheCutOutline()
    {
        NamedMap big;
        big.map.title = QStringLiteral("Big");
        for (int i = 0; i < 400; ++i)
            big.topic(QStringLiteral("Topic %1").arg(i));
        ChatHarness h(big.map);
        h->sendChatMessage(QStringLiteral("hi"));
        QVERIFY(h.waitForCalls(1));
        const QString context = h.provider->call(0).mapContext;
        QCOMPARE(context, ChatMapContext::truncated(outlineOf(big.map)));
        QVERIFY(context.endsWith(QStringLiteral("\n... (truncated)")));
        QCOMPARE(context.size(), 3000 + 16);
        QCOMPARE(h->mapContextForChat(), context);
    }

    // The user message is appended at once with a fresh ID, the harness clock as its timestamp and
    // the default generateMap kind, and one change signal is sent. The provider sees that message
    // with the same ID. The reply is stored as given, markup included.
    void sendingAppendsAndAsks()
    {
        ChatHarness h;
        QSignalSpy messages(h.vm.get(), &MindMapViewModel::chatMessagesChanged);
        h->sendChatMessage(QStringLiteral("What is missing?"));
        QCOMPARE(h->chatMessages().size(), 1);
        const ChatMessage user = h->chatMessages().first();
        QCOMPARE(user.role, ChatRole::user);
        QCOMPARE(user.content, QStringLiteral("What is missing?"));
        QCOMPARE(user.timestamp, h.clock);
        QVERIFY(!user.id.isNull() && !user.actionNode && !user.actionApplied);
        QCOMPARE(user.actionKind, ChatActionKind::generateMap);
        QVERIFY(h->chatIsLoading());
        QVERIFY(h->hasChatTask());
        QCOMPARE(messages.count(), 1);

        QVERIFY(h.waitForCalls(1));
        QCOMPARE(h.provider->call(0).messages.size(), 1);
        QCOMPARE(h.provider->call(0).messages.first().id, user.id);
        h.provider->answerChat(0, QStringLiteral("Add <b>risks</b> & a timeline."));
        QVERIFY(h.waitForMessages(2));
        QCOMPARE(h.last().role, ChatRole::assistant);
        QCOMPARE(h.last().content, QStringLiteral("Add <b>risks</b> & a timeline."));
        QVERIFY(!h.last().actionNode);
        QVERIFY(!h->chatIsLoading());
        QVERIFY(h->hasChatTask()); // kept until the next send or a cancel
    }

    // 25 earlier messages plus the new one make 26; only the last 20, numbers 7 to 26, are sent.
    void historyIsTheLastTwenty()
    {
        ChatHarness h;
        QList<ChatMessage> earlier;
        for (int i = 1; i <= 25; ++i) {
            ChatMessage m;
            m.id = QUuid::createUuid();
            m.role = i % 2 ? ChatRole::user : ChatRole::assistant;
            m.content = QString::number(i);
            earlier.append(m);
        }
        h->setChatMessages(earlier);
        h->sendChatMessage(QStringLiteral("26"));
        QVERIFY(h.waitForCalls(1));
        QStringList sent;
        for (const ChatMessage &m : h.provider->call(0).messages)
            sent.append(m.content);
        QStringList expected;
        for (int i = 7; i <= 26; ++i)
            expected.append(QString::number(i));
        QCOMPARE(sent, expected);
    }

    // A JSON object with children becomes a tree plus a short summary, also when wrapped in a json
    // code fence; an object without children stays plain text. Either way the reply keeps
    // generateMap and starts unapplied.
    void replies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("tree"); // "" for none
        QTest::newRow("plain text") << "Plain advice, no braces."
                                    << "Plain advice, no braces."
                                    << "";
        QTest::newRow("a tree") << proposal() << "Here's **Trip** with: Flights, Hotels"
                                << "Trip[Flights,Hotels]";
        QTest::newRow("a fenced tree") << "```json\n" + proposal() + "\n```"
                                       << "Here's **Trip** with: Flights, Hotels"
                                       << "Trip[Flights,Hotels]";
        QTest::newRow("an object without children stays text") << "{\"title\":\"Trip\"}"
                                                               << "{\"title\":\"Trip\"}"
                                                               << "";
    }
    void replies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, content);
        QFETCH(QString, tree);
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("plan a trip"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, reply);
        QVERIFY(h.waitForMessages(2));
        QCOMPARE(h.last().content, content);
        QCOMPARE(h.last().actionNode ? treeText(*h.last().actionNode) : QString(), tree);
        QCOMPARE(h.last().actionKind, ChatActionKind::generateMap);
        QVERIFY(!h.last().actionApplied);
    }

    // Each error turns into an assistant message: provider errors give fixed texts, a network
    // error gives its own message, and a cancelled task gives "Cancelled.".
    void failures_data()
    {
        QTest::addColumn<std::optional<AIError>>("error");
        QTest::addColumn<QString>("content");
        using E = std::optional<AIError>;
        QTest::newRow("rate limited") << E(AIProviderError::rateLimited())
                                      << "Error: Rate limited \u2014 try again shortly";
        QTest::newRow("bad key") << E(AIProviderError::authenticationFailed()) << "Error: Invalid API key";
        QTest::newRow("network") << E(AIError::network(QStringLiteral("Host not found"))) << "Error: Host not found";
        QTest::newRow("task cancelled") << E(AIError::taskCancelled()) << "Cancelled.";
    }
    void failures()
    {
        QFETCH(std::optional<AIError>, error);
        QFETCH(QString, content);
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h.waitForCalls(1));
        h.provider->failChat(0, *error);
        QVERIFY(h.waitForMessages(2));
        QCOMPARE(h.last().content, content);
        QCOMPARE(h.last().role, ChatRole::assistant);
        QVERIFY(!h.last().actionNode);
        QVERIFY(!h->chatIsLoading());
    }

    // Cancelling clears the loading state with one signal, drops the task and marks the call's
    // token as cancelled. The answer that still arrives shows as "Cancelled." with no tree.
    void cancelWhileTheBackEndWorks()
    {
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h.waitForCalls(1));
        QSignalSpy loading(h.vm.get(), &MindMapViewModel::chatIsLoadingChanged);
        h->cancelChat();
        QVERIFY(!h->chatIsLoading());
        QVERIFY(!h->hasChatTask());
        QCOMPARE(loading.count(), 1);
        QVERIFY(h.provider->call(0).cancel.isCancelled()); // the back end may stop early
        // The answer that still comes is not shown as an answer.
        h.provider->answerChat(0, proposal());
        QVERIFY(h.waitForMessages(2));
        QCOMPARE(h.last().content, QStringLiteral("Cancelled."));
        QVERIFY(!h.last().actionNode);
        QVERIFY(!h->chatIsLoading());
    }

    // Cancelling right after sending stops the request before the provider is called at all, yet a
    // "Cancelled." message is still added.
    void cancelBeforeTheTaskStarts()
    {
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("hello"));
        h->cancelChat();
        QVERIFY(h.waitForMessages(2));
        QCOMPARE(h.last().content, QStringLiteral("Cancelled."));
        QCOMPARE(h.provider->callCount(), 0);
        QVERIFY(!h->chatIsLoading());
    }

    // Once an answer has ended the request, cancelling only drops the task. qWait(0) runs pending
    // events, so any message posted late would already show.
    void cancelAfterAnEndedRequestChangesNothingElse()
    {
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, QStringLiteral("hi"));
        QVERIFY(h.waitForMessages(2));
        h->cancelChat();
        QTest::qWait(0);
        QCOMPARE(h->chatMessages().size(), 2);
        QVERIFY(!h->hasChatTask());
    }

    // A second question while one is pending replaces it: the first is cancelled and its
    // late answer neither shows as an answer nor ends the second one's busy state.
    void aReplacedRequestIsCancelled()
    {
        // The second send cancels the first call's token and leaves its own untouched.
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("first"));
        QVERIFY(h.waitForCalls(1));
        h->sendChatMessage(QStringLiteral("second"));
        QVERIFY(h.waitForCalls(2));
        QVERIFY(h.provider->call(0).cancel.isCancelled());
        QVERIFY(!h.provider->call(1).cancel.isCancelled());
        h.provider->answerChat(0, QStringLiteral("late"));
        QVERIFY(h.waitForMessages(3));
        QCOMPARE(h.last().content, QStringLiteral("Cancelled."));
        // The first call's late answer becomes a "Cancelled." note, but loading stays on because
        // the second call is still pending.
        QVERIFY(h->chatIsLoading());
        h.provider->answerChat(1, QStringLiteral("answer"));
        QVERIFY(h.waitForMessages(4));
        QCOMPARE(h.last().content, QStringLiteral("answer"));
        QVERIFY(!h->chatIsLoading());
    }

    // Clearing the history does not stop the running request; its answer becomes the only message.
    void clearWhileRunningStillGetsTheAnswer()
    {
        ChatHarness h;
        h->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h.waitForCalls(1));
        h->setChatMessages({});
        QVERIFY(h->chatMessages().isEmpty());
        QVERIFY(h->chatIsLoading());
        h.provider->answerChat(0, QStringLiteral("answer"));
        QVERIFY(h.waitForMessages(1));
        QCOMPARE(h.last().content, QStringLiteral("answer"));
    }

    // "Apply to Map" of a whole map opens it as a new, unsaved, dirty document.
    void applyOpensTheMapAsANewDocument()
    {
        NamedMap before;
        before.map.title = QStringLiteral("Before");
        before.topic("Old", 10, 10);
        ChatHarness h(before.map);
        // The canvas size feeds both the conversion of the tree and the zoom and offset the new
        // map is fitted to.
        h->lastKnownCanvasSize = QSizeF(1000, 700);
        h->sendChatMessage(QStringLiteral("plan a trip"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, proposal());
        QVERIFY(h.waitForMessages(2));
        const ChatMessage offer = h.last();
        QVERIFY(h->undoStack().isEmpty());
        QSignalSpy messages(h.vm.get(), &MindMapViewModel::chatMessagesChanged);

        // The applied map is a new document, so the undo stack is empty, there is no saved path,
        // the map is dirty, the message is marked applied and one change signal is sent.
        h->applyChatAction(offer.id);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(h->lastSavedFilePath().isEmpty());
        // The expected titles and positions come from converting the same tree with a 1000×700
        // size, radial layout and the harness settings.
        const MindMap expected
            = AITreeConverter { Size(1000, 700), MindMap::Layout::radial, std::nullopt, h.settings.get() }.convert(
                *offer.actionNode);
        QCOMPARE(h->mindMap().title, QStringLiteral("Trip"));
        QCOMPARE(h->mindMap().nodes.size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(h->mindMap().nodes[i].title, expected.nodes[i].title);
            QCOMPARE(h->mindMap().nodes[i].position, expected.nodes[i].position);
        }
        CHECK_MAP(*h);
        QVERIFY(h->isDirty());
        QVERIFY(h->chatMessages().last().actionApplied);
        QCOMPARE(messages.count(), 1);
        const std::optional<GeneratedMapFit::View> view = GeneratedMapFit::fit(h->mindMap(), Size(1000, 700));
        QCOMPARE(h->canvasZoom(), view->zoom);
        QCOMPARE(h->canvasOffset(), view->offset.toQSizeF());

        // Applying again opens the map again, as another new document.
        h->addNode(Point(0, 0));
        h->applyChatAction(offer.id);
        QCOMPARE(h->mindMap().nodes.size(), 3);
        QVERIFY(h->undoStack().isEmpty());
    }

    // The window opens the map; when the user cancels there, the reply stays unapplied.
    void applyThatTheWindowCancelsLeavesTheReply()
    {
        NamedMap before;
        before.topic("Old", 10, 10);
        ChatHarness h(before.map);
        int offers = 0;
        // The test's opener only counts offers and never runs the callback it is handed, so the
        // current map stays as it was, clean, and the reply stays unapplied.
        h->setNewDocumentOpener([&](MindMap, std::function<void()>) { ++offers; });
        h->sendChatMessage(QStringLiteral("plan a trip"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, proposal());
        QVERIFY(h.waitForMessages(2));
        h->applyChatAction(h.last().id);
        QCOMPARE(offers, 1);
        QCOMPARE(h->mindMap(), before.map);
        QVERIFY(!h->isDirty());
        QVERIFY(!h.last().actionApplied);
    }

    // Topics and edges selected in the old map are all dropped once the new map is applied.
    void appliedMapLeavesNothingSelected()
    {
        NamedMap before;
        before.topic("Old", 10, 10).topic("Older", 90, 10).edge("Old", "Older");
        ChatHarness h(before.map);
        h->sendChatMessage(QStringLiteral("plan a trip"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, proposal());
        QVERIFY(h.waitForMessages(2));
        h->setSelectedNodeIDs(OrderedIdSet { before["Old"], before["Older"] });
        h->setSelectedEdgeIDs(OrderedIdSet { before.map.edges.first().id });
        h->applyChatAction(h.last().id);
        QCOMPARE(h->mindMap().title, QStringLiteral("Trip"));
        QVERIFY(h->selectedNodeIDs().isEmpty());
        QVERIFY(h->selectedEdgeIDs().isEmpty());
    }

    void applyWithoutAnOffer_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("unknown id") << false;
        QTest::newRow("a message without a tree") << true;
    }
    // Applying with an ID no message has, or with a reply that carries no tree, changes nothing:
    // no undo step, same map, not dirty, no change signal.
    void applyWithoutAnOffer()
    {
        QFETCH(bool, known);
        NamedMap before;
        before.topic("Old");
        ChatHarness h(before.map);
        h->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h.waitForCalls(1));
        h.provider->answerChat(0, QStringLiteral("just text"));
        QVERIFY(h.waitForMessages(2));
        QSignalSpy messages(h.vm.get(), &MindMapViewModel::chatMessagesChanged);
        h->applyChatAction(known ? h.last().id : QUuid::createUuid());
        QVERIFY(h->undoStack().isEmpty());
        QCOMPARE(h->mindMap(), before.map);
        QVERIFY(!h->isDirty());
        QCOMPARE(messages.count(), 0);
    }

    // An expandNode offer with Leaf selected adds x and y under Leaf as one undo step: 2 + 2 = 4
    // topics. With nothing selected, the tree replaces the map: title Leaf with 3 topics.
    void anExpansionOfferAddsUnderTheSelectedTopic()
    {
        NamedMap before;
        before.topic("Root", 100, 100).topic("Leaf", 300, 100).edge("Root", "Leaf");
        ChatHarness h(before.map);
        ChatMessage offer;
        offer.id = QUuid::createUuid();
        offer.role = ChatRole::assistant;
        offer.actionNode = AITreeNode::withChildren(
            QStringLiteral("Leaf"), { AITreeNode::leaf(QStringLiteral("x")), AITreeNode::leaf(QStringLiteral("y")) });
        offer.actionKind = ChatActionKind::expandNode;
        h->setChatMessages({ offer });
        h->selectNode(before["Leaf"], false);
        h->applyChatAction(offer.id);
        QCOMPARE(h->mindMap().nodes.size(), 4);
        QCOMPARE(h->treeInfo().children.value(before["Leaf"]).size(), 2);
        CHECK_MAP(*h);
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->chatMessages().first().actionApplied);
        // With nothing selected the tree replaces the map.
        h->clearSelection();
        h->applyChatAction(offer.id);
        QCOMPARE(h->mindMap().title, QStringLiteral("Leaf"));
        QCOMPARE(h->mindMap().nodes.size(), 3);
    }

    // Setting "ai_provider" to "demo" uses the offline provider instead of a scripted one. "Expand
    // Marketing" answers with a tree titled "marketing", and "help" answers with offline help
    // text.
    void offlineChatThroughTheEditor()
    {
        EditorHarness h;
        h.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("demo"));
        h->sendChatMessage(QStringLiteral("Expand Marketing"));
        QVERIFY(QTest::qWaitFor([&] { return h->chatMessages().size() == 2; }));
        const ChatMessage &answer = h->chatMessages().last();
        QVERIFY(answer.actionNode);
        QCOMPARE(answer.actionNode->title, QStringLiteral("marketing"));
        QVERIFY(answer.content.startsWith(QStringLiteral("Here's **marketing** with: ")));
        QVERIFY(!h->chatIsLoading());
        h->sendChatMessage(QStringLiteral("help"));
        QVERIFY(QTest::qWaitFor([&] { return h->chatMessages().size() == 4; }));
        QVERIFY(h->chatMessages().last().content.startsWith(QStringLiteral("I can help you offline")));
    }

    // Destroying the harness cancels the pending call's token. The local shared_ptr keeps the
    // provider alive, so it can still answer after the editor is gone.
    void editorGoingAwayCancelsTheRequest()
    {
        auto h = std::make_unique<ChatHarness>();
        (*h)->sendChatMessage(QStringLiteral("hello"));
        QVERIFY(h->waitForCalls(1));
        const AICancellation cancel = h->provider->call(0).cancel;
        const std::shared_ptr<ScriptedProvider> provider = h->provider;
        h.reset();
        QVERIFY(cancel.isCancelled());
        provider->answerChat(0, QStringLiteral("late"));
        QTest::qWait(0); // nothing is left to receive it
    }

    // Messages compare by ID and applied flag only: different content still compares equal, while
    // a different actionApplied does not.
    void messagesCompareByIdAndApplied()
    {
        ChatMessage a;
        a.id = QUuid::createUuid();
        a.content = QStringLiteral("one");
        ChatMessage b = a;
        b.content = QStringLiteral("two");
        QCOMPARE(a, b);
        b.actionApplied = true;
        QVERIFY(!(a == b));
    }
};

// No test here touches the clipboard or any window, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(ChatTest)
#include "tst_Chat.moc"
