#include "TreeText.h"
#include "ai/MockProvider.h"

#include <QFutureSynchronizer>
#include <QTest>

using S = MockProvider::Structure;
Q_DECLARE_METATYPE(AIRequest)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<MockProvider::Structure>)

// The offline generator: reading prompts, the fixed structures and its answers.
class MockProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void parsePrompt_data()
    {
        using N = std::optional<qint64>;
        using St = std::optional<S>;
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<N>("count");
        QTest::addColumn<N>("depth");
        QTest::addColumn<St>("structure");
        QTest::newRow("count, depth and fillers")
            << "Create a mind map about machine learning with 6 branches and depth 3"
            << "Machine Learning" << N(6) << N(3) << St();
        QTest::newRow("with N is a count") << "map about business with 3 levels"
                                           << "Business Levels" << N(3) << N() << St();
        QTest::newRow("levels deep") << "make a map of gardening 4 levels deep"
                                     << "Gardening" << N() << N(4) << St();
        QTest::newRow("colour phrase removed") << "a timeline of the project in 6 phases"
                                               << "Project Phases" << N() << N() << St(S::timeline);
        QTest::newRow("style phrase removed") << "map about dogs and style radial"
                                              << "Dogs" << N() << N() << St();
        QTest::newRow("no topic") << "Coffee shop"
                                  << "My Topic" << N() << N() << St();
        QTest::newRow("on inside a word") << "Lemon cake recipes"
                                          << "Cake Recipes" << N() << N() << St();
        QTest::newRow("verb pattern") << "Brainstorm mind map ideas"
                                      << "Ideas" << N() << N() << St();
        QTest::newRow("swot") << "SWOT analysis of our startup"
                              << "Our Startup" << N() << N() << St(S::swot);
        QTest::newRow("vs") << "Compare tea vs coffee"
                            << "My Topic" << N() << N() << St(S::comparison);
        // "on" ends "comparison", so the first topic pattern starts there.
        QTest::newRow("compar") << "comparison of cars"
                                << "Of Cars" << N() << N() << St(S::comparison);
        QTest::newRow("pros and cons") << "pros and cons of remote work"
                                       << "Remote Work" << N() << N() << St(S::prosAndCons);
        QTest::newRow("pros without cons") << "pros of remote work"
                                           << "Remote Work" << N() << N() << St();
        QTest::newRow("5 whys") << "5 whys for late deliveries"
                                << "Late Deliveries" << N() << N() << St(S::fiveWhys);
        QTest::newRow("root cause") << "root cause of churn"
                                    << "Churn" << N() << N() << St(S::fiveWhys);
        QTest::newRow("decision") << "choose between offers for a job"
                                  << "A Job" << N() << N() << St(S::decision);
        QTest::newRow("roadmap") << "roadmap for the app with 12 topics"
                                 << "App" << N(12) << N() << St(S::timeline);
        QTest::newRow("count overflows") << "map about x with 99999999999999999999 items"
                                         << "X" << N() << N() << St();
        QTest::newRow("zero count") << "map of cats with 0 items"
                                    << "Cats" << N(0) << N() << St();
        QTest::newRow("please and can you") << "Can you please make a map for Japanese cooking"
                                            << "Japanese Cooking" << N() << N() << St();
        QTest::newRow("filler inside a word") << "map about maple syrup"
                                              << "Le Syrup" << N() << N() << St();
        QTest::newRow("trailing punctuation") << "Tell me about the Roman empire?!"
                                              << "Roman Empire" << N() << N() << St();
        QTest::newRow("non-ASCII topic") << "Erstelle eine Karte über Kaffee"
                                         << "My Topic" << N() << N() << St();
        QTest::newRow("non-ASCII after about") << QString::fromUtf8("map about café culture in Paris")
                                               << QString::fromUtf8("Café Culture") << N() << N() << St();
        QTest::newRow("non-ASCII digits")
            << QString::fromUtf8("map about tea with ٣ items") << "Tea" << N() << N() << St();
        QTest::newRow("empty") << ""
                               << "My Topic" << N() << N() << St();
    }
    void parsePrompt()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, topic);
        QFETCH(std::optional<qint64>, count);
        QFETCH(std::optional<qint64>, depth);
        QFETCH(std::optional<S>, structure);
        const MockProvider::ParsedPrompt parsed = MockProvider::parsePrompt(prompt);
        QCOMPARE(parsed.topic, topic);
        QCOMPARE(parsed.count, count);
        QCOMPARE(parsed.depth, depth);
        QCOMPARE(parsed.structure, structure);
    }

    void maps_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("tree");
        QTest::newRow("timeline of five")
            << "a timeline of the project in 6 phases"
            << "Project Phases Timeline[Phase 1: Discovery[Goals,Tasks,Deliverables],Phase 2: Planning[Goals,Tasks,"
               "Deliverables],Phase 3: Design[Goals,Tasks,Deliverables],Phase 4: Build[Goals,Tasks,Deliverables],"
               "Phase 5: Test[Goals,Tasks,Deliverables]]";
        QTest::newRow("timeline of none") << "timeline of launch with 0 topics"
                                          << "Launch Timeline[]";
        QTest::newRow("swot") << "SWOT analysis of our startup"
                              << QString::fromUtf8(
                                     "Our Startup — SWOT[Strengths{Internal advantages}[Core Competency,Unique Value,"
                                     "Strong Team,Brand Recognition],Weaknesses{Internal limitations}[Resource Gaps,"
                                     "Limited Reach,Technical Debt],Opportunities{External possibilities}[Market "
                                     "Growth,New Technology,Partnerships,Emerging Trends],Threats{External risks}["
                                     "Competition,Regulation,Economic Risk,Market Shift]]");
        QTest::newRow("pros and cons") << "pros and cons of remote work"
                                       << "Remote Work[Pros[Advantage 1,Advantage 2,Advantage 3,Advantage 4],Cons["
                                          "Disadvantage 1,Disadvantage 2,Disadvantage 3],Conclusion]";
        QTest::newRow("five whys") << "root cause of churn"
                                   << QString::fromUtf8("Churn — Root Cause[Problem Statement,Why? (1st)[Why? (2nd)["
                                                        "Why? (3rd)[Why? (4th)[Why? (5th) — Root Cause]]]],Action "
                                                        "Items]");
        QTest::newRow("decision, topic from the on in decision")
            << "decision about hosting"
            << "About Hosting Decision[Context[Background,Constraints,Stakeholders],Option A[Pros,Cons,Risk],Option "
               "B[Pros,"
               "Cons,Risk],Option C[Pros,Cons,Risk],Recommendation]";
        const QString side = QStringLiteral("[Strengths,Weaknesses,Use Cases,Cost]");
        const QString tail = QStringLiteral(",Criteria[Performance,Ease of Use,Scalability,Community],Verdict]");
        QTest::newRow("compare") << "Compare tea vs coffee"
                                 << "Tea vs Coffee[Tea" + side + ",Coffee" + side + tail;
        QTest::newRow("question mark trimmed") << "Tea vs Coffee?"
                                               << "Tea vs Coffee[Tea" + side + ",Coffee" + side + tail;
        QTest::newRow("no vs") << "compare tea and coffee"
                               << "Tea And Coffee vs Option B[Tea And Coffee" + side + ",Option B" + side + tail;
        QTest::newRow("third side ignored") << "rust vs go vs zig"
                                            << "Rust vs Go[Rust" + side + ",Go" + side + tail;
        QTest::newRow("generic") << "map about coffee with 3 items"
                                 << "Coffee[Espresso,Pour Over,French Press]";
        QTest::newRow("hello") << "hello"
                               << "My Topic[Overview[Definition,Background,Key Concepts],Components[Element 1,Element "
                                  "2,Element 3],Process[Step 1,Step 2,Step 3],Benefits[Advantage 1,Advantage 2],"
                                  "Challenges[Challenge 1,Challenge 2]]";
    }
    void maps()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, tree);
        QCOMPARE(treeText(MockProvider::generateMap(prompt)), tree);
    }

    void timelineStopsAtEightPhases()
    {
        const AITreeNode tree = MockProvider::buildTimeline(QStringLiteral("Plan"), 12);
        QCOMPARE(tree.childList().size(), 8);
        QCOMPARE(tree.childList().last().title, QStringLiteral("Phase 8: Scale"));
    }

    void answers_data()
    {
        QTest::addColumn<AIRequest>("request");
        QTest::addColumn<QString>("tree");
        QTest::newRow("summary") << AIRequest::summarizeBranch({ "A", "B" }, { "x", "y" })
                                 << "Summary{This branch covers: A, B.}";
        QTest::newRow("summary of nothing") << AIRequest::summarizeBranch({}, {}) << "Summary{This branch covers: .}";
        QTest::newRow("rewrite") << AIRequest::rewriteTitles({ "hello WORLD", "", QString::fromUtf8("éCLAIR") })
                                 << QString::fromUtf8("Rewritten[Hello world,,Éclair]");
        QTest::newRow("expand ignores the path")
            << AIRequest::expandNode("Quantum", "A > B > Quantum") << "Quantum[Overview,Key Concepts,Methods,Examples]";
        QTest::newRow("suggest") << AIRequest::suggestChildren("Quantum", { "Details" })
                                 << "Quantum[Examples,Challenges,Tools,Resources,Timeline]";
        QTest::newRow("generate") << AIRequest::generateMap("map about coffee with 2 items")
                                  << "Coffee[Espresso,Pour Over]";
    }
    void answers()
    {
        QFETCH(AIRequest, request);
        QFETCH(QString, tree);
        const MockProvider provider;
        QFuture<AIOutcome<AIResponse>> future = provider.generate(request);
        future.waitForFinished();
        QVERIFY(future.result().ok());
        const AIResponse response = future.result().value();
        QCOMPARE(treeText(response.treeNode), tree);
        QCOMPARE(response.rawText, QStringLiteral("(offline)"));
        QCOMPARE(provider.name(), QStringLiteral("Smart (Offline)"));
        QVERIFY(!provider.requiresAPIKey());
    }

    void cancelledBeforeItStarts()
    {
        const MockProvider provider;
        AICancellation cancel;
        cancel.cancel();
        QFuture<AIOutcome<AIResponse>> future = provider.generate(AIRequest::generateMap("x"), cancel);
        future.waitForFinished();
        QCOMPARE(future.result().error().kind(), AIError::Kind::taskCancelled);
    }

    // The tables are built once and shared; requests on many threads give the same answers.
    void concurrentRequests()
    {
        const MockProvider provider;
        const QStringList prompts { "Create a mind map about machine learning with 6 branches and depth 3",
            "SWOT analysis of our startup", "Compare tea vs coffee", "a timeline of the project in 6 phases",
            "Wedding Planning", QString::fromUtf8("map about café culture") };
        QList<QFuture<AIOutcome<AIResponse>>> futures;
        for (int round = 0; round < 50; ++round)
            for (const QString &p : prompts)
                futures.append(provider.generate(AIRequest::generateMap(p)));
        for (qsizetype i = 0; i < futures.size(); ++i) {
            futures[i].waitForFinished();
            const QString expected = treeText(MockProvider::generateMap(prompts.at(i % prompts.size())));
            QCOMPARE(treeText(futures[i].result().value().treeNode), expected);
        }
    }
};

QTEST_GUILESS_MAIN(MockProviderTest)
#include "tst_MockProvider.moc"
