#include "TreeText.h"
#include "ai/AIFutures.h"
#include "ai/AppleFoundationProvider.h"

#include <QTest>

// The on-device back end over a stand-in for the system's language model session.
class AppleFoundationProviderTest : public QObject
{
    Q_OBJECT

    // A session that answers with a fixed text or fails with a fixed description, and keeps
    // every prompt it was given.
    class SessionDouble : public LanguageModelSession
    {
    public:
        QString content;
        QString failure; // when not empty, every respond fails with this description
        QStringList prompts;
        QList<GenerationOptions> options;

        QFuture<AIOutcome<QString>> respond(const QString &prompt, const GenerationOptions &o) override
        {
            prompts.append(prompt);
            options.append(o);
            if (!failure.isEmpty())
                return AIFutures::ready<QString>(AIError::network(failure));
            return AIFutures::ready<QString>(content);
        }
    };

    template <typename T> static AIOutcome<T> await(const QFuture<AIOutcome<T>> &future)
    {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }))
            return AIError::network(QStringLiteral("the test gave up waiting"));
        return AIFutures::outcomeOf(future);
    }

    static ChatMessage message(ChatRole role, const QString &content)
    {
        return { QUuid::createUuid(), role, content, {}, std::nullopt, ChatActionKind::generateMap, false };
    }

private slots:
    void fields()
    {
        const AppleFoundationProvider provider(std::make_shared<SessionDouble>());
        QCOMPARE(provider.name(), QStringLiteral("Apple (On-Device)"));
        QVERIFY(!provider.requiresAPIKey());
    }

    void requestPromptAndDefaults()
    {
        auto session = std::make_shared<SessionDouble>();
        session->content = QStringLiteral(R"({"title":"R"})");
        const AppleFoundationProvider provider(session);
        const AIRequest request = AIRequest::expandNode(QStringLiteral("Leaf"), QStringLiteral("Root > Leaf"));
        const AIOutcome<AIResponse> outcome = await(provider.generate(request));
        QVERIFY(outcome.ok());
        QCOMPARE(session->prompts.first(), request.systemPrompt() + "\n\nUser request:\n" + request.userPrompt());
        QCOMPARE(session->options.first(), LanguageModelSession::GenerationOptions());
        QCOMPARE(outcome.value().rawText, session->content);
    }

    void replies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected"); // the tree, or "error:" and the message
        const QString object = QStringLiteral(R"({"title":"R","children":[{"title":"A"}]})");
        QTest::newRow("object only") << object << "R[A]";
        QTest::newRow("fenced with a tag") << "```json\n" + object + "\n```"
                                           << "R[A]";
        QTest::newRow("text around the object") << "Sure! " + object + " Hope it helps."
                                                << "R[A]";
        QTest::newRow("fence lines further down are kept, the cut applies") << "Here:\n```json\n" + object + "\n```"
                                                                            << "R[A]";
        QTest::newRow("two objects: the span covers both")
            << object + " and " + object << "error:Network error: The AI reply is not a valid tree: not valid JSON";
        QTest::newRow("brace order reversed") << "} nothing {"
                                              << "error:Network error: The AI reply is not a valid tree";
        QTest::newRow("no title")
            << R"({"name":"R"})"
            << "error:Network error: The AI reply is not a valid tree: the topic has no \"title\"";
    }
    void replies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        auto session = std::make_shared<SessionDouble>();
        session->content = reply;
        const AIOutcome<AIResponse> outcome
            = await(AppleFoundationProvider(session).generate(AIRequest::generateMap("p")));
        if (expected.startsWith(QLatin1String("error:"))) {
            QVERIFY(!outcome.ok());
            QVERIFY2(
                outcome.error().description().startsWith(expected.mid(6)), qPrintable(outcome.error().description()));
        } else {
            QVERIFY(outcome.ok());
            QCOMPARE(treeText(outcome.value().treeNode), expected);
        }
    }

    void failureMapping_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<QString>("message");
        const QString instruction
            = QStringLiteral("Could not parse AI response: ") + AppleFoundationProvider::failedRequestText().left(100);
        QVERIFY(instruction.endsWith(QStringLiteral("turn ON Apple")));
        QTest::newRow("not enabled") << "Model is not enabled" << false << instruction;
        QTest::newRow("not available") << "The model is not available right now" << false << instruction;
        QTest::newRow("intelligence") << "apple intelligence is off" << false << instruction;
        QTest::newRow("Intelligence with a capital does not count")
            << "Apple Intelligence is off" << false << "Network error: Apple Intelligence is off";
        QTest::newRow("other failure") << "Context window exceeded" << false
                                       << "Network error: Context window exceeded";
        QTest::newRow("chat, not enabled: the same first 100 characters")
            << "Model is not enabled" << true
            << QStringLiteral("Could not parse AI response: ") + AppleFoundationProvider::failedChatText().left(100);
        QTest::newRow("chat, other") << "Busy" << true << "Network error: Busy";
    }
    void failureMapping()
    {
        QFETCH(QString, failure);
        QFETCH(bool, chat);
        QFETCH(QString, message);
        const QString expected = message;
        auto session = std::make_shared<SessionDouble>();
        session->failure = failure;
        const AppleFoundationProvider provider(session);
        const QString description = chat
            ? await(provider.chat(
                        { AppleFoundationProviderTest::message(ChatRole::user, "Hi") }, QString(), AICancellation()))
                  .error()
                  .description()
            : await(provider.generate(AIRequest::expandNode("a", "a"))).error().description();
        QCOMPARE(description, expected);
    }

    void chatPrompt()
    {
        auto session = std::make_shared<SessionDouble>();
        session->content = QStringLiteral("  Plain answer, kept as it is.\n");
        const AppleFoundationProvider provider(session);
        const QString context = QStringLiteral("Title: Trip\nNodes: 1\n- Trip");
        const AIOutcome<QString> outcome = await(provider.chat(
            { message(ChatRole::user, "Hi"), message(ChatRole::assistant, "Hello"), message(ChatRole::user, "More") },
            context, AICancellation()));
        QCOMPARE(outcome.value(), session->content);
        QCOMPARE(session->prompts.first(),
            AIRequest::chatSystemPrompt() + context + "\n\nUser: Hi\nAssistant: Hello\nUser: More\nAssistant:");
    }

    void oneMessageChatPrompt()
    {
        QVERIFY(AppleFoundationProvider::chatPrompt({ message(ChatRole::user, "Hi") }, QStringLiteral("CTX"))
                    .endsWith(QStringLiteral("CTX\n\nUser: Hi\nAssistant:")));
    }

    // No Linux desktop has the on-device model: its session fails, saying so.
    void systemModelUnavailable()
    {
        QVERIFY(!SystemLanguageModel::isAvailable());
        const AppleFoundationProvider provider(SystemLanguageModel::makeDefaultSession());
        const AIOutcome<AIResponse> outcome = await(provider.generate(AIRequest::generateMap("p")));
        QVERIFY(outcome.error().isProviderError(AIProviderError::Case::invalidResponse));
    }
};

QTEST_GUILESS_MAIN(AppleFoundationProviderTest)
#include "tst_AppleFoundationProvider.moc"
