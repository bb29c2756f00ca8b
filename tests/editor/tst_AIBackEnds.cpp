/*
 * Drives the editor's view model through its real AI back ends, with a local HTTP server answering
 * in place of the services. Each test builds a Harness, which points both providers' base-URL
 * settings at that server and stores a key for the chosen provider in an in-memory key store.
 * Replies must be queued on the server before the request that will read them. Requests finish
 * asynchronously, so each one is followed by settle or a QTRY wait before the map, the error line
 * or the server's recorded requests are checked. Data-driven tests run once for each back end
 * through the shared providers table.
 */
#include "EditorTestSupport.h"
#include "LocalHttpServer.h"
#include "ServiceReplies.h"
#include "ai/AIService.h"
#include "ai/ClaudeProvider.h"
#include "ai/InMemoryKeyStore.h"
#include "ai/OpenAIProvider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The editor's AI requests through the real back ends: the key from the key store, the
// service address from the settings, a real HTTP server on 127.0.0.1 answering.
class AIBackEndsTest : public QObject
{
    Q_OBJECT

    struct Harness : EditorHarness
    {
        InMemoryKeyStore keys;
        // Answers with the replies queued by enqueue and records each request it gets; tests read
        // those records back through requests() to check bodies and headers.
        LocalHttpServer server;

        // Both base URLs point at the server whatever the provider, so a request to either service
        // lands there. Only the chosen provider's account gets the key, and it is stored before
        // any request is made.
        Harness(const QString &provider, MindMap map = MindMap())
            : EditorHarness(std::move(map))
        {
            vm->setKeyStore(&keys);
            settings->setValue(QStringLiteral("ai_provider"), provider);
            settings->setValue(ClaudeProvider::baseUrlSetting(), server.baseUrl().toString());
            settings->setValue(OpenAIProvider::baseUrlSetting(), server.baseUrl().toString());
            keys.set(provider == QLatin1String("claude") ? KeyStore::claudeAccount() : KeyStore::openAIAccount(),
                QStringLiteral("sk-test-key"));
        }
        // Wraps text in the reply shape each service returns: a content array of text blocks for
        // "claude", a choices array holding a message for any other name. Example:
        // answer("openai", 200, "x") queues {"choices":[{"message":{"content":"x"}}]}. The status
        // is passed through unchanged, so a 401 or 429 carries the same body shape.
        void answer(const QString &provider, int status, const QString &text)
        {
            const QJsonObject body = provider == QLatin1String("claude")
                ? QJsonObject { { "content", QJsonArray { QJsonObject { { "type", "text" }, { "text", text } } } } }
                : QJsonObject { { "choices",
                    QJsonArray { QJsonObject { { "message", QJsonObject { { "content", text } } } } } } };
            server.enqueue(LocalHttpServer::json(status, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        }
        // Waits up to 60 seconds for generation to stop and returns false on timeout, which
        // callers turn into a failure with QVERIFY. Chat requests are watched through
        // chatIsLoading instead, not here.
        bool settle()
        {
            return QTest::qWaitFor([this] { return !vm->aiIsGenerating(); }, 60000);
        }
    };

    // Rows shared by the _data functions; each row's value is also what the Harness writes to the
    // ai_provider setting.
    static void providers()
    {
        QTest::addColumn<QString>("provider");
        QTest::newRow("claude") << "claude";
        QTest::newRow("openai") << "openai";
    }

private slots:
    void choice_data() { providers(); }
    void choice()
    {
        QFETCH(QString, provider);
        Harness h(provider);
        h->configureAIService();
        QCOMPARE(h->aiService()->provider()->name(), provider == "claude" ? QString("Claude") : QString("OpenAI"));
        QVERIFY(h->aiService()->provider()->requiresAPIKey());
        // The config is only reachable on a RemoteProvider, so the provider is cast; a null result
        // fails at the next check.
        const auto *remote = dynamic_cast<const RemoteProvider *>(h->aiService()->provider().get());
        QVERIFY(remote);
        QCOMPARE(
            remote->config().model, provider == "claude" ? QString("claude-haiku-4-5-20251001") : QString("gpt-4o"));
        QCOMPARE(remote->config().apiKey, QStringLiteral("sk-test-key"));
        // The same 60000 ms bound that settle waits for.
        QCOMPARE(remote->config().http.timeLimitMs, 60000);
    }

    // Storing a key takes effect with the next request, on the same service object.
    void keyTakesEffectWithTheNextRequest()
    {
        Harness h(QStringLiteral("claude"));
        // With an empty key, configureAIService picks the offline provider, as the name checked
        // below shows.
        h.keys.set(KeyStore::claudeAccount(), QString());
        h->configureAIService();
        AIService *service = h->aiService();
        QCOMPARE(service->provider()->name(), QStringLiteral("Smart (Offline)"));
        h.keys.set(KeyStore::claudeAccount(), QStringLiteral("sk-new"));
        h->configureAIService();
        // Reconfiguring keeps the same service object and swaps only its provider, so a pointer
        // taken earlier sees the new key.
        QCOMPARE(h->aiService(), service);
        QCOMPARE(service->provider()->name(), QStringLiteral("Claude"));
    }

    void defaultAddressesAreTheRealHosts()
    {
        // A plain EditorHarness writes no base-URL setting, so the provider keeps its default
        // address.
        EditorHarness h;
        InMemoryKeyStore keys;
        keys.set(KeyStore::openAIAccount(), QStringLiteral("sk"));
        h->setKeyStore(&keys);
        h.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("openai"));
        h->configureAIService();
        const auto *remote = dynamic_cast<const RemoteProvider *>(h->aiService()->provider().get());
        QCOMPARE(remote->config().baseUrl, QUrl(QStringLiteral("https://api.openai.com")));
        // Only the OpenAI provider is configured here, so Claude's default address is checked
        // through the static accessor.
        QCOMPARE(ClaudeProvider::defaultBaseUrl(), QUrl(QStringLiteral("https://api.anthropic.com")));
    }

    void generateExpandSummarize_data() { providers(); }
    void generateExpandSummarize()
    {
        QFETCH(QString, provider);
        Harness h(provider);
        h.answer(provider, 200, R"(```json
{"title":"Trip","children":[{"title":"Rome"},{"title":"Budget","notes":"About 2000"}]}
```)");
        h->generateMap(QStringLiteral("Plan a trip"), MindMap::Layout::tree);
        QVERIFY(h.settle());
        QVERIFY2(h->aiError().isNull(), qPrintable(h->aiError()));
        QCOMPARE(h->mindMap().title, QStringLiteral("Trip"));
        QCOMPARE(h->mindMap().nodes.size(), 3);
        CHECK_MAP(*h);
        // The first request's body, parsed and written out again, must carry the prompt text.
        QVERIFY(QJsonDocument::fromJson(h.server.requests().at(0).body).toJson().contains("Plan a trip"));

        const QUuid rome = h->mindMap().nodes.at(1).id;
        // Expanding Rome adds its two children: the 3 generated topics plus Colosseum and Vatican
        // give 5. The second request names the topic by its path from the root.
        h.answer(provider, 200, R"({"title":"Rome","children":[{"title":"Colosseum"},{"title":"Vatican"}]})");
        h->expandNodeWithAI(rome);
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap().nodes.size(), 5);
        QVERIFY(QString::fromUtf8(h.server.requests().at(1).body).contains(QStringLiteral("Path: Trip > Rome")));

        h.answer(provider, 200, R"({"title":"Summary","notes":"Rome, with two sights."})");
        h->summarizeNode(rome);
        QVERIFY(h.settle());
        QCOMPARE(topicOf(*h, rome).notes, QStringLiteral("Rome, with two sights."));
        QCOMPARE(h->undoStack().size(), 2); // the generated map is a new document
    }

    // A request reads its key first, without waiting for the keyring: it is sent once the key
    // has come. A key that could not be read sends nothing and says why (no offline answer
    // stands in for a key that is there).
    void requestsReadTheirKeyFirst_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("generate") << "generate";
        QTest::newRow("expand") << "expand";
        QTest::newRow("summarize") << "summarize";
        QTest::newRow("chat") << "chat";
    }
    void requestsReadTheirKeyFirst()
    {
        QFETCH(QString, request);
        Harness h(QStringLiteral("claude"));
        const QUuid root = h->mindMap().nodes.first().id;
        const MindMap before = h->mindMap();
        const auto send = [&] {
            if (request == QLatin1String("generate"))
                h->generateMap(QStringLiteral("Plan a trip"), MindMap::Layout::tree);
            else if (request == QLatin1String("expand"))
                h->expandNodeWithAI(root);
            else if (request == QLatin1String("summarize"))
                h->summarizeNode(root);
            else
                h->sendChatMessage(QStringLiteral("Hello"));
        };
        const auto busy = [&] { return request == QLatin1String("chat") ? h->chatIsLoading() : h->aiIsGenerating(); };

        // holdReads keeps each key read pending until answerReads, and failReads makes that answer
        // a failure; in between the request stays busy and nothing is sent.
        h.keys.holdReads = true;
        h.keys.failReads = true;
        send();
        // Exactly one read is held: the request asked for its key once, before any network
        // traffic.
        QCOMPARE(h.keys.heldReads(), 1);
        QVERIFY(busy());
        h.keys.answerReads();
        QTRY_VERIFY(!busy());
        const QString told = QStringLiteral("The keyring was not unlocked, so the API key could not be read.");
        if (request == QLatin1String("chat"))
            QCOMPARE(h->chatMessages().last().content, QStringLiteral("Error: ") + told);
        else
            QCOMPARE(h->aiError(), told);
        QCOMPARE(h.server.requests().size(), 0);
        if (request != QLatin1String("chat"))
            QCOMPARE(h->mindMap(), before);

        // The keyring answers this time: the request goes out with the key.
        h.keys.failReads = false;
        h.answer(QStringLiteral("claude"), 200,
            request == QLatin1String("summarize")
                ? QStringLiteral(R"({"title":"Summary","notes":"Short."})")
                : QStringLiteral(R"({"title":"Trip","children":[{"title":"Rome"}]})"));
        send();
        // The reply is already queued, yet nothing is sent while the read is held; answerReads
        // lets exactly one request out, carrying the stored key in its x-api-key header.
        QCOMPARE(h.server.requests().size(), 0);
        h.keys.answerReads();
        // A real round trip to the server now follows, so the wait is stretched to the 60 seconds
        // settle also allows.
        QTRY_VERIFY_WITH_TIMEOUT(!busy(), 60000);
        QCOMPARE(h.server.requests().size(), 1);
        QVERIFY(h.server.requests().first().headers.value("x-api-key") == "sk-test-key");
    }

    void failuresComeBackAsClearErrors_data() { providers(); }
    void failuresComeBackAsClearErrors()
    {
        QFETCH(QString, provider);
        Harness h(provider);
        const MindMap before = h->mindMap();
        // A 401 leaves the map untouched and is reported as an invalid key; the body text does not
        // appear in the error.
        h.answer(provider, 401, QStringLiteral("bad key"));
        h->expandNodeWithAI(h->mindMap().nodes.first().id);
        QVERIFY(h.settle());
        QCOMPARE(h->aiError(), QStringLiteral("Invalid API key"));
        QCOMPARE(h->mindMap(), before);

        // Generation falls back to the offline generator: a map comes, and the error line says
        // it was made offline, and why.
        h.answer(provider, 429, QString());
        // The offline generator turns this prompt into a map titled "Our Startup — SWOT". The
        // provider's name is read from the service, so the expected error holds for either row.
        h->generateMap(QStringLiteral("SWOT analysis of our startup"), MindMap::Layout::tree);
        QVERIFY(h.settle());
        QCOMPARE(h->mindMap().title, QString::fromUtf8("Our Startup — SWOT"));
        QCOMPARE(h->aiError(),
            QStringLiteral("This map was made offline because %1 could not answer: ")
                    .arg(h->aiService()->provider()->name())
                + QString::fromUtf8("Rate limited — try again shortly"));
    }

    // A service that cannot answer a generation, as the services answer when they can't: the
    // offline generator's map opens all the same, and the error line says why it is offline.
    void generationThatFellBackSaysWhy_data()
    {
        using namespace ServiceReplies;
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // Replies with the same status can read differently: Claude's 429 becomes the rate-limit
        // message, while OpenAI's quota 429 shows the status followed by the message from its
        // body.
        QTest::newRow("claude: 529 overloaded")
            << "claude" << 529 << claudeOverloaded() << "Claude could not answer: HTTP 529: Overloaded";
        QTest::newRow("claude: 429 rate limit")
            << "claude" << 429 << claudeRateLimit()
            << QString::fromUtf8("Claude could not answer: Rate limited — try again shortly");
        QTest::newRow("openai: 429 insufficient quota")
            << "openai" << 429 << openAIInsufficientQuota()
            << "OpenAI could not answer: HTTP 429: " + QString::fromLatin1(openAIQuota());
        QTest::newRow("openai: 503") << "openai" << 503 << openAIOverloaded()
                                     << "OpenAI could not answer: HTTP 503: The engine is currently overloaded, please "
                                        "try again later";
    }
    void generationThatFellBackSaysWhy()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Harness h(provider);
        h.server.enqueue(LocalHttpServer::json(status, body));
        h->generateMap(QStringLiteral("SWOT analysis of our startup"), MindMap::Layout::tree);
        QVERIFY(h.settle());
        QCOMPARE(h.server.requests().size(), 1);
        QCOMPARE(h->mindMap().title, QString::fromUtf8("Our Startup — SWOT")); // the offline generator's map
        // The fallback map counts as unsaved, like any generated map.
        QVERIFY(h->isDirty());
        QCOMPARE(h->aiError(), "This map was made offline because " + reason);
    }

    // Each service's model is a setting: a request carries the model it names, and a reply
    // saying the model does not exist names the setting to change.
    void modelIsASetting_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("notFound");
        QTest::addColumn<QString>("shown");
        QTest::newRow("claude") << "claude"
                                << "ai_claude_model"
                                << "claude-sonnet-4-5" << ServiceReplies::claudeModelNotFound("claude-sonnet-4-5")
                                << "HTTP 404: model: claude-sonnet-4-5. Set another model in the setting "
                                   "\"ai_claude_model\".";
        QTest::newRow("openai") << "openai"
                                << "ai_openai_model"
                                << "gpt-4.1" << ServiceReplies::openAIModelNotFound("gpt-4.1")
                                << "HTTP 404: The model `gpt-4.1` does not exist or you do not have access to it. Set "
                                   "another model in the setting \"ai_openai_model\".";
    }
    void modelIsASetting()
    {
        QFETCH(QString, provider);
        QFETCH(QString, setting);
        QFETCH(QString, model);
        QFETCH(QByteArray, notFound);
        QFETCH(QString, shown);
        Harness h(provider);
        // The setting is stored with spaces around the model name, yet the request body carries
        // the bare name, as the comparison below checks.
        h.settings->setValue(setting, " " + model + " ");
        h.answer(provider, 200, R"({"title":"Summary","notes":"Short."})");
        const QUuid root = h->mindMap().nodes.first().id;
        h->summarizeNode(root);
        QVERIFY(h.settle());
        QVERIFY2(h->aiError().isNull(), qPrintable(h->aiError()));
        QCOMPARE(QJsonDocument::fromJson(h.server.requests().at(0).body).object().value("model").toString(), model);

        // A 404 naming the model gets the setting's name appended, so the user knows which setting
        // to change; the second request still carried the configured model.
        h.server.enqueue(LocalHttpServer::json(404, notFound));
        h->summarizeNode(root);
        QVERIFY(h.settle());
        QCOMPARE(h->aiError(), shown);
        QCOMPARE(QJsonDocument::fromJson(h.server.requests().at(1).body).object().value("model").toString(), model);
    }

    void plainHttpElsewhereIsRefused()
    {
        Harness h(QStringLiteral("claude"));
        // An http address other than the harness's server is refused before anything is sent: the
        // error names the address and the server records no request.
        h.settings->setValue(ClaudeProvider::baseUrlSetting(), QStringLiteral("http://example.com"));
        h->summarizeNode(h->mindMap().nodes.first().id);
        QVERIFY(h.settle());
        QCOMPARE(h->aiError(),
            QStringLiteral("The AI service address must use HTTPS; the key is not sent to http://example.com."));
        QVERIFY(h.server.requests().isEmpty());
    }
};

// No widgets are needed, only an event loop to deliver the network replies and key-store answers.
QTEST_GUILESS_MAIN(AIBackEndsTest)
#include "tst_AIBackEnds.moc"
