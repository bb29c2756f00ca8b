/*
 * Drives AIService against a scripted back end and checks the state it publishes: progress text,
 * the generating flag and the error. This is checked while an operation runs and after success,
 * failure, a provider swap or the service's destruction. Each test builds a fresh Harness on an
 * ini file in a temporary directory and waits on futures with waitFor.
 */
#include "ScriptedProvider.h"
#include "ai/AIService.h"
#include "model/SettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Operation = int; // 0 generate, 1 expand, 2 summarize
// Registers AIError with Qt's meta-type system for use in test data.
Q_DECLARE_METATYPE(AIError)

// The AI service: what it publishes while it works, what it returns and how it fails.
class AIServiceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Members are built in declaration order, so the provider exists before the service that takes
    // it. They are destroyed in reverse order, so the service goes before the settings it points
    // at.
    struct Harness
    {
        std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
        SettingsStore settings;
        AIService service { provider };

        explicit Harness(const QString &ini)
            : settings(ini)
        {
            service.setSettingsStore(&settings);
        }
    };

    // Waits up to QTest's default timeout while processing events. An operation that never
    // finishes yields a network error, which fails the caller's comparison instead of blocking the
    // run.
    template <typename T> static AIOutcome<T> waitFor(QFuture<AIOutcome<T>> future)
    {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }))
            return AIError::network(QStringLiteral("never finished"));
        return AIFutures::outcomeOf(future);
    }

    // Starts one operation, drops its future and reads the progress text at once, while the
    // scripted call is still unanswered. op follows the Operation codes, and any value other than
    // 0 or 1 summarizes.
    static QString started(Harness &h, Operation op)
    {
        switch (op) {
        case 0:
            h.service.generateMap(QStringLiteral("p"), Size(1200, 800), MindMap::Layout::tree, std::nullopt);
            break;
        case 1:
            h.service.expandNode(QStringLiteral("Budget"), QStringLiteral("Plan > Budget"));
            break;
        default:
            h.service.summarize({ QStringLiteral("A") }, { QString() });
        }
        return h.service.progress();
    }

private slots:
    void progressTexts_data()
    {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<AIRequest>("request");
        QTest::newRow("generate") << 0 << "Generating map..." << AIRequest::generateMap("p");
        QTest::newRow("expand") << 1 << "Expanding Budget..." << AIRequest::expandNode("Budget", "Plan > Budget");
        QTest::newRow("summarize") << 2 << "Summarizing..." << AIRequest::summarizeBranch({ "A" }, { "" });
    }
    // Besides the text, the service must be generating with no error. The provider must have seen
    // exactly one call, carrying the request that the matching AIRequest factory builds.
    void progressTexts()
    {
        QFETCH(Operation, op);
        QFETCH(QString, progress);
        QFETCH(AIRequest, request);
        Harness h(m_dir.filePath("s.ini"));
        QCOMPARE(started(h, op), progress);
        QVERIFY(h.service.isGenerating());
        QVERIFY(h.service.error().isNull());
        QCOMPARE(h.provider->callCount(), 1);
        QCOMPARE(h.provider->call(0).request, request);
    }

    // A 429 reply leaves the same state after each of the three operations.
    void failuresArePublishedAndPassedOn_data() { progressTexts_data(); }
    // Only the future of the chosen operation is set; the other two keep their default and are
    // never waited on.
    void failuresArePublishedAndPassedOn()
    {
        QFETCH(Operation, op);
        Harness h(m_dir.filePath("s.ini"));
        h.provider->setAutoAnswer(ScriptedProvider::failing(AIProviderError::rateLimited()));
        QSignalSpy errors(&h.service, &AIService::errorChanged);
        QFuture<AIOutcome<QString>> summary;
        QFuture<AIOutcome<MindMap>> map;
        QFuture<AIOutcome<QList<AITreeNode>>> children;
        if (op == 0)
            map = h.service.generateMap("p", Size(1200, 800), MindMap::Layout::tree, std::nullopt);
        else if (op == 1)
            children = h.service.expandNode("Budget", "Budget");
        else
            summary = h.service.summarize({ "A" }, { "" });
        // State is read only after the generating flag drops. The future must then carry the same
        // rate-limit error that the service published as text.
        QVERIFY(QTest::qWaitFor([&] { return !h.service.isGenerating(); }));
        QCOMPARE(h.service.error(), QString::fromUtf8("Rate limited — try again shortly"));
        QVERIFY(h.service.progress().isEmpty());
        const AIError expected = AIProviderError::rateLimited();
        if (op == 0)
            QCOMPARE(waitFor(map).error(), expected);
        else if (op == 1)
            QCOMPARE(waitFor(children).error(), expected);
        else
            QCOMPARE(waitFor(summary).error(), expected);
        QVERIFY(errors.count() >= 2); // cleared at the start, set at the end
    }

    // A root with two leaves becomes three topics, and the given theme id reaches the canvas.
    // Success leaves progress empty and the error null.
    void generateMapConverts()
    {
        Harness h(m_dir.filePath("s.ini"));
        h.provider->setAutoAnswer(ScriptedProvider::answering(
            AITreeNode::withChildren("Root", { AITreeNode::leaf("A"), AITreeNode::leaf("B") })));
        const AIOutcome<MindMap> outcome
            = waitFor(h.service.generateMap("p", Size(1000, 700), MindMap::Layout::radial, QStringLiteral("corvanta")));
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.value().nodes.size(), 3);
        QCOMPARE(outcome.value().canvas.themeId, std::optional<QString>("corvanta"));
        QVERIFY(!h.service.isGenerating());
        QVERIFY(h.service.progress().isEmpty());
        QVERIFY(h.service.error().isNull());
    }

    // A reply with no child list is a valid, empty expansion, not an error.
    void expansionWithoutChildrenIsEmpty()
    {
        Harness h(m_dir.filePath("s.ini"));
        h.provider->setAutoAnswer(ScriptedProvider::answering(AITreeNode("Parent")));
        const AIOutcome<QList<AITreeNode>> outcome = waitFor(h.service.expandNode("x", "x"));
        QVERIFY(outcome.ok());
        QVERIFY(outcome.value().isEmpty());
    }

    void summaryFallsBackToTitle_data()
    {
        QTest::addColumn<AITreeNode>("reply");
        QTest::addColumn<QString>("summary");
        QTest::newRow("notes") << AITreeNode("Summary", QStringLiteral("It covers A.")) << "It covers A.";
        QTest::newRow("title when no notes") << AITreeNode("Just a title") << "Just a title";
    }
    // The summary is the reply's notes, or its title when the notes are absent.
    void summaryFallsBackToTitle()
    {
        QFETCH(AITreeNode, reply);
        QFETCH(QString, summary);
        Harness h(m_dir.filePath("s.ini"));
        h.provider->setAutoAnswer(ScriptedProvider::answering(reply));
        QCOMPARE(waitFor(h.service.summarize({ "A" }, { "" })).value(), summary);
    }

    // A tree past the bound is refused whichever back end produced it.
    void oversizedTreeRefused()
    {
        Harness h(m_dir.filePath("s.ini"));
        // The root plus maxNodeCount leaves is one topic over the bound, so the conversion fails
        // and the service's error names the 20000 limit.
        QList<AITreeNode> many(AITreeNode::maxNodeCount, AITreeNode::leaf("t"));
        h.provider->setAutoAnswer(ScriptedProvider::answering(AITreeNode::withChildren("Root", many)));
        const AIOutcome<MindMap> outcome
            = waitFor(h.service.generateMap("p", Size(1200, 800), MindMap::Layout::tree, std::nullopt));
        QVERIFY(!outcome.ok());
        QVERIFY(h.service.error().contains(QStringLiteral("more than 20000 topics")));
    }

    // Replacing the back end affects only what starts afterwards.
    void providerReplacedForLaterOperations()
    {
        Harness h(m_dir.filePath("s.ini"));
        // This first summary goes to the original provider, which has no answer set, so it stays
        // pending across the swap.
        auto first = h.service.summarize({ "A" }, { "" });
        auto second = std::make_shared<ScriptedProvider>();
        second->setAutoAnswer(ScriptedProvider::answering(AITreeNode("S", QStringLiteral("from second"))));
        h.service.setProvider(second);
        QCOMPARE(waitFor(h.service.summarize({ "A" }, { "" })).value(), QStringLiteral("from second"));
        // Answering the original provider's first call still completes the first future, even
        // though the service now holds another provider.
        h.provider->answer(0, AITreeNode("S", QStringLiteral("from first")));
        QCOMPARE(waitFor(first).value(), QStringLiteral("from first"));
    }

    // A service destroyed while its back end works ends the operation as cancelled.
    void destroyedWhileWaiting()
    {
        auto provider = std::make_shared<ScriptedProvider>();
        auto service = std::make_unique<AIService>(provider);
        QFuture<AIOutcome<QString>> future = service->summarize({ "A" }, { "" });
        service.reset();
        // The answer comes after the service is gone, and the future must still end as cancelled
        // rather than with this reply.
        provider->answer(0, AITreeNode("late"));
        QCOMPARE(waitFor(future).error().kind(), AIError::Kind::taskCancelled);
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(AIServiceTest)
#include "tst_AIService.moc"
