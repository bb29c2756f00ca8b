/*
 * Checks the offline back end's chat replies against exact expected texts and trees. A data table
 * feeds message contents and a map context to MockProvider::chatReply, and each row pins which
 * reply rule wins. A second table parses tree replies back through ChatReplyParser and compares
 * their bracketed text form. Two more tables test target extraction and generate-request detection
 * on their own. The last test runs the asynchronous chat call twice, once normally and once with
 * cancellation already requested, and reads each outcome through AIFutures.
 */
#include "TreeText.h"
#include "ai/AIFutures.h"
#include "ai/MockProvider.h"
#include "editor/ChatReplyParser.h"

#include <QTest>

// The offline back end's chat: the rules that pick a reply from the last message, in order.
class OfflineChatTest : public QObject
{
    Q_OBJECT

    static QList<ChatMessage> conversation(const QStringList &contents)
    {
        // Builds a conversation from plain texts, with a fresh UUID per message so no two messages
        // share an id.
        QList<ChatMessage> messages;
        for (const QString &content : contents) {
            ChatMessage m;
            m.id = QUuid::createUuid();
            // messages.size() is the index the new message will take, so even positions are user
            // and odd ones assistant; three contents give user, assistant, user.
            m.role = messages.size() % 2 ? ChatRole::assistant : ChatRole::user;
            m.content = content;
            messages.append(m);
        }
        return messages;
    }

    static QString summary(int count)
    {
        // The topic count is the only part that varies: the rows expect 3 for the two-root context
        // and 1 for an empty one.
        return QStringLiteral("Your map has about %1 topics across multiple branches. The structure looks "
                              "well-organized. Consider adding notes to key topics for more context, and check if "
                              "any branches could be broken down further.")
            .arg(count);
    }

    static QString whatIsMissing()
    {
        // Expected reply kept word for word, so any change to the provider's wording must be made
        // here too.
        return QStringLiteral("Consider adding:\n- A 'Timeline' or 'Phases' branch for sequencing\n- 'Risks & "
                              "Challenges' to capture potential issues\n- 'Resources' or 'Tools' for actionable "
                              "items\n- 'Examples' or 'Case Studies' for concrete references\n- Notes on leaf nodes "
                              "explaining key details");
    }

    static QString improvements()
    {
        return QStringLiteral("Suggestions:\n1. Balance branch depth \u2014 aim for 2-4 levels consistently\n2. Keep "
                              "titles concise (1-4 words)\n3. Add notes to nodes that need explanation\n4. Group "
                              "related subtopics under a shared parent\n5. Try different layouts (Ctrl+K \u2192 "
                              "'layout') to find the best fit");
    }

    static QString help()
    {
        return QStringLiteral("I can help you offline \u2014 no API key needed!\n\nTry:\n- \"Create a map about "
                              "[topic]\"\n- \"Generate a project plan with 6 branches\"\n- \"Build a SWOT "
                              "analysis\"\n- \"Make a comparison: X vs Y\"\n- \"Expand [topic]\"\n- \"What's "
                              "missing?\"\n- \"Suggest improvements\"");
    }

    static QString introduction()
    {
        return QStringLiteral("I'm the offline assistant \u2014 I can generate maps, expand topics, and give advice "
                              "without needing an API key.\n\nTry: \"Create a map about [any topic]\" or ask me for "
                              "suggestions!");
    }

    // Tree replies are compared as the UTF-8 JSON that toJson writes, so a row passes only if the
    // reply serialises the very tree that expandTopic or generateMap builds.
    static QString json(const AITreeNode &tree) { return QString::fromUtf8(tree.toJson()); }

private slots:
    void reply_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("reply");
        // Three topics appear here both in the Nodes line and as three dash lines, and the summary
        // row expects 3.
        const QString twoRoots = QStringLiteral("Title: T\nNodes: 3\n- A\n  - a\n- B");
        QTest::newRow("empty conversation") << QStringList() << ""
                                            << "How can I help with your map?";
        QTest::newRow("expand") << QStringList { "Expand Marketing" } << ""
                                << json(MockProvider::expandTopic(QStringLiteral("marketing")));
        // The expected tree uses the lowercased target, so chatReply lowercases the message before
        // extracting it, unlike extractExpandTarget called directly.
        QTest::newRow("add branch to") << QStringList { "add branch to Coffee" } << ""
                                       << json(MockProvider::expandTopic(QStringLiteral("coffee")));
        // The message also contains "create", which alone counts as a generate request, so this
        // row pins expansion being checked first; the target is everything after "expand".
        QTest::newRow("expansion beats generation") << QStringList { "expand and create" } << ""
                                                    << json(MockProvider::expandTopic(QStringLiteral("and create")));
        // A generated map keeps the whole message, in its original case, as its topic.
        QTest::newRow("generate word") << QStringList { "Help me build a plan" } << ""
                                       << json(MockProvider::generateMap(QStringLiteral("Help me build a plan")));
        QTest::newRow("new map beats ideas")
            << QStringList { "Give me ideas for a new map" } << ""
            << json(MockProvider::generateMap(QStringLiteral("Give me ideas for a new map")));
        QTest::newRow("summarize, two roots") << QStringList { "Summarize my map" } << twoRoots << summary(3);
        QTest::newRow("summary, empty context") << QStringList { "I want a summary" } << "" << summary(1);
        // The text also asks for suggestions, yet the summary reply is chosen.
        QTest::newRow("summary beats suggestions") << QStringList { "Summarize and suggest ideas" } << "" << summary(1);
        QTest::newRow("missing") << QStringList { "What's missing?" } << "" << whatIsMissing();
        QTest::newRow("what else") << QStringList { "What else?" } << "" << whatIsMissing();
        QTest::newRow("improve") << QStringList { "How can I improve this?" } << "" << improvements();
        // Uppercase still matches, so keywords are found regardless of case.
        QTest::newRow("feedback") << QStringList { "Any FEEDBACK" } << "" << improvements();
        QTest::newRow("help") << QStringList { "help" } << "" << help();
        QTest::newRow("what can") << QStringList { "What can you do?" } << "" << help();
        QTest::newRow("only the last message counts")
            << QStringList { "help", "Sure", "What's missing?" } << "" << whatIsMissing();
        // "help" is the second message and so has the assistant role, yet it still picks the
        // reply.
        QTest::newRow("the last message whatever its role") << QStringList { "hi", "help" } << "" << help();
        // A request for zero items builds no map; the reply falls through to the introduction.
        QTest::newRow("no zero-branch map") << QStringList { "show me 0 items" } << "" << introduction();
    }
    void reply()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, context);
        QFETCH(QString, reply);
        QCOMPARE(MockProvider::chatReply(conversation(messages), context), reply);
    }

    // Replies that are trees, read back as the editor reads them.
    void trees_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tree");
        // "marketing" is a key, so its full row of eight titles becomes the children.
        QTest::newRow("expand a known topic")
            << "Expand Marketing"
            << "marketing[Digital Marketing,Brand Strategy,Content,Analytics,Social Media,SEO,Email,Budget]";
        // "the" is dropped after "expand". "coffee" is itself a key, but the target "coffee
        // section" is not, so expansion matches the whole target and gives the four generic
        // children.
        QTest::newRow("expand the ...") << "Please expand the coffee section"
                                        << "coffee section[Overview,Key Concepts,Methods,Examples]";
        // With nothing named, the target defaults to "Topic".
        QTest::newRow("expand alone") << "expand"
                                      << "Topic[Overview,Key Concepts,Methods,Examples]";
        // Quotes are stripped and the target lowercased, so the "coffee" row is used.
        QTest::newRow("quoted target")
            << "add subtopics to \"Coffee\""
            << "coffee[Espresso,Pour Over,French Press,Cold Brew,Roasting,Origins,Latte Art]";
        // A message that matches no rule still yields a tree here: the generic outline titled "My
        // Topic", with a fixed second level under each branch.
        QTest::newRow("hello: the generic map")
            << "hello"
            << "My Topic[Overview[Definition,Background,Key Concepts],Components[Element 1,Element 2,Element "
               "3],Process[Step 1,Step 2,Step 3],Benefits[Advantage 1,Advantage 2],Challenges[Challenge 1,Challenge "
               "2]]";
    }
    void trees()
    {
        QFETCH(QString, message);
        QFETCH(QString, tree);
        const QString reply = MockProvider::chatReply(conversation({ message }), QString());
        const std::optional<AITreeNode> parsed = ChatReplyParser::parse(reply);
        // On a failed parse, the raw reply is printed to show what came back.
        QVERIFY2(parsed, qPrintable(reply));
        // treeText writes a node as its title followed by its children in brackets, nested.
        QCOMPARE(treeText(*parsed), tree);
    }

    void expandTarget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::newRow("expand X") << "expand marketing"
                                  << "marketing";
        // After "expand", a leading "the" is removed.
        QTest::newRow("expand the X") << "expand the coffee section"
                                      << "coffee section";
        QTest::newRow("single quotes") << "expand 'budget'"
                                       << "budget";
        QTest::newRow("double quotes") << "add subtopics to \"coffee\""
                                       << "coffee";
        // Surrounding spaces are trimmed, but after "break down" the word "the" stays, unlike
        // after "expand".
        QTest::newRow("break down") << "break down   the plan  "
                                    << "the plan";
        // The phrase is matched regardless of case, but the target keeps its case.
        QTest::newRow("case ignored") << "BREAK DOWN Goals"
                                      << "Goals";
        QTest::newRow("trailing tab trimmed") << "expand goals\t"
                                              << "goals";
        QTest::newRow("nothing named") << "expand"
                                       << "Topic";
        QTest::newRow("only quotes") << "expand ''"
                                     << "'";
        // No expand phrase at all also yields the default "Topic".
        QTest::newRow("no pattern") << "please add a branch"
                                    << "Topic";
        // The "to" phrase matches here, and non-ASCII letters survive in the target.
        QTest::newRow("non-ASCII word") << QString::fromUtf8("add äste to café") << QString::fromUtf8("café");
    }
    void expandTarget()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QCOMPARE(MockProvider::extractExpandTarget(text), target);
    }

    void generateRequest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("generate");
        QTest::newRow("create") << "Create something" << true;
        // Matched regardless of case.
        QTest::newRow("map of") << "a MAP OF cities" << true;
        // "diagrams" counts because it contains "diagram".
        QTest::newRow("diagram") << "diagrams please" << true;
        QTest::newRow("plan for") << "plan for a trip" << true;
        // "plan" alone is not enough; it needs "for" after it.
        QTest::newRow("plan alone") << "plan a trip" << false;
        // "map" without "of" is not a generate request.
        QTest::newRow("make the map") << "make the map" << false;
        QTest::newRow("empty") << "" << false;
    }
    void generateRequest()
    {
        QFETCH(QString, text);
        QFETCH(bool, generate);
        QCOMPARE(MockProvider::isGenerateRequest(text), generate);
    }

    void chatAnswersOffTheCallersThread()
    {
        const MockProvider provider;
        auto future = provider.chat(conversation({ "help" }), QString(), AICancellation());
        // Blocks until the future finishes, so the outcome can be read at once.
        future.waitForFinished();
        const AIOutcome<QString> outcome = AIFutures::outcomeOf(future);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.value(), help());

        AICancellation cancel;
        // Cancellation is requested before the call, so the future must report taskCancelled
        // instead of the help text.
        cancel.cancel();
        auto cancelled = provider.chat(conversation({ "help" }), QString(), cancel);
        cancelled.waitForFinished();
        QCOMPARE(AIFutures::outcomeOf(cancelled).error().kind(), AIError::Kind::taskCancelled);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(OfflineChatTest)
#include "tst_OfflineChat.moc"
