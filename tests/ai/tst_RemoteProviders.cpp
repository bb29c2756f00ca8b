#include "BombStream.h"
#include "EndlessHttpServer.h"
#include "LocalHttpServer.h"
#include "ProcessMemory.h"
#include "ServiceReplies.h"
#include "TreeText.h"
#include "ai/AIFutures.h"
#include "ai/ClaudeProvider.h"
#include "ai/ErrorText.h"
#include "ai/OpenAIProvider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Behaviour = LocalHttpServer::Behaviour;
Q_DECLARE_METATYPE(LocalHttpServer::Response)
Q_DECLARE_METATYPE(QJsonObject)

// The Claude and OpenAI back ends against a real HTTP server on 127.0.0.1: what they send, and
// every way a reply can come back.
class RemoteProvidersTest : public QObject
{
    Q_OBJECT

    static constexpr const char *key = "sk-test-0123456789";

    static std::shared_ptr<RemoteProvider> provider(
        const QString &kind, const QUrl &base, int timeoutMs = 20000, const QString &apiKey = QString::fromLatin1(key))
    {
        const AIHttpClient::Options http { timeoutMs, 16 * 1024 * 1024 };
        if (kind == QLatin1String("claude"))
            return std::make_shared<ClaudeProvider>(
                RemoteProvider::Config { apiKey, ClaudeProvider::defaultModel(), base, http });
        return std::make_shared<OpenAIProvider>(
            RemoteProvider::Config { apiKey, OpenAIProvider::defaultModel(), base, http });
    }

    template <typename T> static AIOutcome<T> await(const QFuture<AIOutcome<T>> &future)
    {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000))
            return AIError::network(QStringLiteral("the test gave up waiting"));
        return AIFutures::outcomeOf(future);
    }

    // A 200 body holding `text` as the reply text of the back end.
    static QByteArray envelope(const QString &kind, const QString &text)
    {
        const QJsonObject body = kind == QLatin1String("claude")
            ? QJsonObject { { "content", QJsonArray { QJsonObject { { "type", "text" }, { "text", text } } } } }
            : QJsonObject { { "choices",
                QJsonArray { QJsonObject { { "message", QJsonObject { { "content", text } } } } } } };
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    }

    static QJsonObject bodyOf(const LocalHttpServer::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    static QList<ChatMessage> conversation()
    {
        return {
            { QUuid::createUuid(), ChatRole::user, QStringLiteral("Hi"), {}, std::nullopt, ChatActionKind::generateMap,
                false },
            { QUuid::createUuid(), ChatRole::assistant, QStringLiteral("Hello!"), {}, std::nullopt,
                ChatActionKind::generateMap, false },
            { QUuid::createUuid(), ChatRole::user, QStringLiteral("Make a map"), {}, std::nullopt,
                ChatActionKind::generateMap, false },
        };
    }

    static void addBothProviders(const char *name, const std::function<void(const QString &, const QByteArray &)> &add)
    {
        for (const char *kind : { "claude", "openai" })
            add(QString::fromLatin1(kind), QByteArray(kind) + ": " + name);
    }

private slots:
    void generateRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("keyHeader");
        QTest::addColumn<QByteArray>("keyValue");
        QTest::addColumn<QJsonObject>("body");
        const AIRequest request = AIRequest::expandNode(QStringLiteral("Leaf"), QStringLiteral("Root > Leaf"));
        QTest::newRow("claude") << "claude" << QByteArray("/v1/messages") << QByteArray("x-api-key") << QByteArray(key)
                                << QJsonObject { { "model", "claude-haiku-4-5-20251001" }, { "max_tokens", 2500 },
                                       { "system", request.systemPrompt() },
                                       { "messages",
                                           QJsonArray { QJsonObject {
                                               { "role", "user" }, { "content", request.userPrompt() } } } } };
        QTest::newRow("openai")
            << "openai" << QByteArray("/v1/chat/completions") << QByteArray("authorization")
            << QByteArray("Bearer ") + key
            << QJsonObject { { "model", "gpt-4o" }, { "max_tokens", 4096 },
                   { "response_format", QJsonObject { { "type", "json_object" } } },
                   { "messages",
                       QJsonArray { QJsonObject { { "role", "system" }, { "content", request.systemPrompt() } },
                           QJsonObject { { "role", "user" }, { "content", request.userPrompt() } } } } };
    }
    void generateRequest()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, keyHeader);
        QFETCH(QByteArray, keyValue);
        QFETCH(QJsonObject, body);
        LocalHttpServer server;
        server.enqueue(LocalHttpServer::json(200, envelope(kind, R"({"title":"Leaf","children":[{"title":"A"}]})")));
        const AIOutcome<AIResponse> outcome
            = await(provider(kind, server.baseUrl())->generate(AIRequest::expandNode("Leaf", "Root > Leaf")));
        QVERIFY(outcome.ok());
        QCOMPARE(server.requests().size(), 1);
        const LocalHttpServer::Request &sent = server.requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.headers.value(keyHeader), keyValue);
        QCOMPARE(sent.headers.value("content-type"), QByteArray("application/json"));
        if (kind == QLatin1String("claude"))
            QCOMPARE(sent.headers.value("anthropic-version"), QByteArray("2023-06-01"));
        else
            QVERIFY(!sent.headers.contains("x-api-key"));
        QCOMPARE(bodyOf(sent), body);
    }

    void chatRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("body");
        const QString system = AIRequest::chatSystemPrompt() + QStringLiteral("Title: Trip\nNodes: 1\n- Trip");
        QTest::newRow("claude") << "claude"
                                << QJsonObject { { "model", "claude-haiku-4-5-20251001" }, { "max_tokens", 8192 },
                                       { "system", system },
                                       { "messages",
                                           QJsonArray { QJsonObject { { "role", "user" }, { "content", "Hi" } },
                                               QJsonObject { { "role", "assistant" }, { "content", "Hello!" } },
                                               QJsonObject { { "role", "user" }, { "content", "Make a map" } } } } };
        QTest::newRow("openai") << "openai"
                                << QJsonObject { { "model", "gpt-4o" }, { "max_tokens", 2048 },
                                       { "messages",
                                           QJsonArray { QJsonObject { { "role", "system" }, { "content", system } },
                                               QJsonObject { { "role", "user" }, { "content", "Hi" } },
                                               QJsonObject { { "role", "assistant" }, { "content", "Hello!" } },
                                               QJsonObject { { "role", "user" }, { "content", "Make a map" } } } } };
    }
    void chatRequest()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, body);
        LocalHttpServer server;
        server.enqueue(LocalHttpServer::json(200, envelope(kind, QStringLiteral("Sure: {\"title\":\"x\"}"))));
        const AIOutcome<QString> outcome
            = await(provider(kind, server.baseUrl())
                        ->chat(conversation(), QStringLiteral("Title: Trip\nNodes: 1\n- Trip"), AICancellation()));
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.value(), QStringLiteral("Sure: {\"title\":\"x\"}")); // not parsed here
        QCOMPARE(bodyOf(server.requests().first()), body);
    }

    // Every way a generation's reply can come back. expected: "tree:" + the tree, or
    // "error:" + the message the user sees, or "network" for a transfer failure.
    void generateReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<QString>("expected");
        const QString tree = QStringLiteral(R"({"title":"R","children":[{"title":"A","notes":"n"},{"title":"B"}]})");
        const QString parsed = QStringLiteral("R[A{n},B]");
        const QString parseFailure = QStringLiteral("error:Could not parse AI response: ");
        addBothProviders("good", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, envelope(k, tree)) << "tree:" + parsed;
        });
        addBothProviders("fenced json", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, envelope(k, "  ```json\n" + tree + "\n```\n"))
                               << "tree:" + parsed;
        });
        addBothProviders("401 whatever the body", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(401, envelope(k, tree)) << "error:Invalid API key";
        });
        addBothProviders("429", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(429, "{}")
                               << QString::fromUtf8("error:Rate limited — try again shortly");
        });
        // An error body that is no documented error object shows as text, never as a parse failure.
        addBothProviders("503 not UTF-8", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(503, "\xff\xfe bad") << "error:HTTP 503";
        });
        addBothProviders("200 not UTF-8", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, "\xff\xfe bad")
                               << parseFailure + QString::fromUtf8("\uFFFD\uFFFD bad");
        });
        // One letter with a million combining accents is one character, too long to show whole:
        // the message holds a bounded front of it.
        addBothProviders("500 with one endless character", [&](const QString &k, const QByteArray &row) {
            QByteArray body = "E";
            for (int i = 0; i < 1000000; ++i)
                body += "\xcc\x81";
            QTest::newRow(row) << k << LocalHttpServer::json(500, body) << "error:HTTP 500: E";
        });
        addBothProviders("redirect not followed", [&](const QString &k, const QByteArray &row) {
            LocalHttpServer::Response r = LocalHttpServer::json(302, "moved");
            r.headers.append(qMakePair(QByteArray("Location"), QByteArray("http://127.0.0.1:1/elsewhere")));
            QTest::newRow(row) << k << r << "error:HTTP 302: moved";
        });
        addBothProviders("closes mid-reply", [&](const QString &k, const QByteArray &row) {
            LocalHttpServer::Response r = LocalHttpServer::json(200, envelope(k, tree));
            r.behaviour = Behaviour::closeMidReply;
            QTest::newRow(row) << k << r << "network";
        });
        // (Qt's HTTP client tries such a connection again, so the server keeps misbehaving.)
        addBothProviders("not HTTP", [&](const QString &k, const QByteArray &row) {
            LocalHttpServer::Response r;
            r.behaviour = Behaviour::notHttp;
            QTest::newRow(row) << k << r << "network";
        });
        addBothProviders("50 MB", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, QByteArray(50 * 1024 * 1024, ' ') + envelope(k, tree))
                               << "error:The AI service's reply is larger than 16 MB.";
        });
        addBothProviders("50 MB without a length", [&](const QString &k, const QByteArray &row) {
            LocalHttpServer::Response r = LocalHttpServer::json(200, QByteArray(50 * 1024 * 1024, ' '));
            r.behaviour = Behaviour::untilClose;
            QTest::newRow(row) << k << r << "error:The AI service's reply is larger than 16 MB.";
        });
        // A compressed reply is refused however small; one that names the identity coding is read.
        addBothProviders("compressed", [&](const QString &k, const QByteArray &row) {
            // A zlib stream, without the length qCompress puts in front.
            LocalHttpServer::Response r = LocalHttpServer::json(200, qCompress(envelope(k, tree)).mid(4));
            r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("deflate")));
            QTest::newRow(row) << k << r << "error:The AI service sent a compressed reply, which was not asked for.";
        });
        addBothProviders("identity coding", [&](const QString &k, const QByteArray &row) {
            LocalHttpServer::Response r = LocalHttpServer::json(200, envelope(k, tree));
            r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("Identity")));
            QTest::newRow(row) << k << r << "tree:" + parsed;
        });
        // Claude turns an unreadable reply into an invalid response showing its start.
        const QString sentence = QStringLiteral("Here is your map: ") + tree;
        QTest::newRow("claude: sentence before the JSON")
            << "claude" << LocalHttpServer::json(200, envelope("claude", sentence))
            << parseFailure + sentence.left(100);
        QTest::newRow("claude: truncated") << "claude" << LocalHttpServer::json(200, envelope("claude", tree.left(30)))
                                           << parseFailure + tree.left(30);
        QTest::newRow("claude: not JSON")
            << "claude" << LocalHttpServer::json(200, "<html>busy</html>") << parseFailure + "<html>busy</html>";
        // OpenAI passes the JSON reader's error on unchanged.
        QTest::newRow("openai: no choices") << "openai" << LocalHttpServer::json(200, R"({"id":"x"})")
                                            << "error:The AI reply is not a valid tree: the topic has no \"title\"";
        QTest::newRow("openai: tree without a title")
            << "openai" << LocalHttpServer::json(200, envelope("openai", R"({"children":[]})"))
            << "error:The AI reply is not a valid tree: the topic has no \"title\"";
        QTest::newRow("openai: truncated") << "openai" << LocalHttpServer::json(200, envelope("openai", tree.left(30)))
                                           << "error:The AI reply is not a valid tree: children[0]: not valid JSON";
    }
    void generateReplies()
    {
        QFETCH(QString, kind);
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(QString, expected);
        LocalHttpServer server;
        server.enqueue(response);
        if (response.behaviour == Behaviour::notHttp)
            for (int i = 0; i < 4; ++i)
                server.enqueue(response);
        const AIOutcome<AIResponse> outcome
            = await(provider(kind, server.baseUrl())->generate(AIRequest::generateMap(QStringLiteral("p"))));
        QVERIFY(!server.requests().isEmpty());
        if (response.status == 302)
            QCOMPARE(server.requests().size(), 1); // the redirect is not followed
        if (expected.startsWith(QLatin1String("tree:"))) {
            QVERIFY(outcome.ok());
            QCOMPARE(treeText(outcome.value().treeNode), expected.mid(5));
            QCOMPARE(outcome.value().rawText, QString::fromUtf8(response.body)); // the whole envelope
        } else if (expected == QLatin1String("network")) {
            QVERIFY(!outcome.ok());
            QVERIFY2(outcome.error().kind() == AIError::Kind::network
                    || outcome.error().isProviderError(AIProviderError::Case::networkError),
                qPrintable(outcome.error().description()));
        } else {
            QVERIFY(!outcome.ok());
            QVERIFY2(
                outcome.error().description().startsWith(expected.mid(6)), qPrintable(outcome.error().description()));
            QVERIFY(outcome.error().description().size() <= ErrorText::maximumLength + 40);
            if (expected.startsWith(QLatin1String("error:Could not parse")))
                QCOMPARE(outcome.error().description(), expected.mid(6));
        }
    }

    void chatReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<QString>("expected");
        addBothProviders("plain text", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, envelope(k, "  Try a radial layout.\n"))
                               << "  Try a radial layout.\n"; // unchanged, not trimmed
        });
        QTest::newRow("openai: no choices gives the body")
            << "openai" << LocalHttpServer::json(200, R"({"id":"x"})") << R"({"id":"x"})";
        addBothProviders("401", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(401, "") << "error:Invalid API key";
        });
        addBothProviders("not UTF-8", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << LocalHttpServer::json(200, "\xff\xfe bad")
                               << QString::fromUtf8("error:Could not parse AI response: \uFFFD\uFFFD bad");
        });
    }
    void chatReplies()
    {
        QFETCH(QString, kind);
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(QString, expected);
        LocalHttpServer server;
        server.enqueue(response);
        const AIOutcome<QString> outcome
            = await(provider(kind, server.baseUrl())->chat(conversation(), QString(), AICancellation()));
        if (expected.startsWith(QLatin1String("error:"))) {
            QVERIFY(!outcome.ok());
            QCOMPARE(outcome.error().description(), expected.mid(6));
        } else {
            QVERIFY(outcome.ok());
            QCOMPARE(outcome.value(), expected);
        }
    }

    // Error replies as the services document them: the status and the service's own message,
    // for a generation and a chat alike. A 429 is "rate limited" unless it says the quota is used
    // up; a 404 about the model names the setting that changes it.
    void serviceErrors_data()
    {
        using namespace ServiceReplies;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<QString>("expected");
        const auto row
            = [](const char *name, const char *kind, int status, const QByteArray &body, const QString &expected) {
                  QTest::newRow(name) << kind << LocalHttpServer::json(status, body) << expected;
              };
        const QString rateLimited = QString::fromUtf8("Rate limited — try again shortly");
        row("claude: 400 credit", "claude", 400, claudeError("invalid_request_error", claudeCredit()),
            "HTTP 400: " + QString::fromLatin1(claudeCredit()));
        row("claude: 404 model", "claude", 404, claudeModelNotFound("claude-haiku-4-5-20251001"),
            "HTTP 404: model: claude-haiku-4-5-20251001. Set another model in the setting \"ai_claude_model\".");
        row("claude: 413", "claude", 413,
            claudeError("request_too_large", "Request exceeds the maximum allowed number of bytes."),
            "HTTP 413: Request exceeds the maximum allowed number of bytes.");
        row("claude: 500", "claude", 500, claudeError("api_error", "Internal server error"),
            "HTTP 500: Internal server error");
        row("claude: 529", "claude", 529, claudeOverloaded(), "HTTP 529: Overloaded");
        row("claude: 429 rate limit", "claude", 429, claudeRateLimit(), rateLimited);
        row("openai: 429 insufficient quota", "openai", 429, openAIInsufficientQuota(),
            "HTTP 429: " + QString::fromLatin1(openAIQuota()));
        row("openai: 429 rate limit", "openai", 429, openAIRateLimit(), rateLimited);
        row("openai: 404 model", "openai", 404, openAIModelNotFound("gpt-4o"),
            "HTTP 404: The model `gpt-4o` does not exist or you do not have access to it. Set another model in the "
            "setting \"ai_openai_model\".");
        row("openai: 400 context length", "openai", 400,
            openAIError("This model's maximum context length is 128000 tokens. However, your messages resulted in "
                        "130532 tokens. Please reduce the length of the messages.",
                "invalid_request_error", "\"context_length_exceeded\""),
            "HTTP 400: This model's maximum context length is 128000 tokens. However, your messages resulted in "
            "130532 tokens. Please reduce the length of the messages.");
        row("openai: 500", "openai", 500,
            openAIError(
                "The server had an error while processing your request. Sorry about that!", "server_error", "null"),
            "HTTP 500: The server had an error while processing your request. Sorry about that!");
        row("openai: 503", "openai", 503, openAIOverloaded(),
            "HTTP 503: The engine is currently overloaded, please try again later");
        // A page from a proxy in between, or an error that is no error object, shows as text.
        for (const char *kind : { "claude", "openai" }) {
            const QByteArray k(kind);
            row(k + ": 502 page", kind, 502, "<html>\r\n<head><title>502 Bad Gateway</title></head>\n</html>",
                "HTTP 502: <html> <head><title>502 Bad Gateway</title></head> </html>");
            row(k + ": error as a string", kind, 500, "{\"error\":\"boom\"}", "HTTP 500: {\"error\":\"boom\"}");
            row(k + ": empty body", kind, 500, "", "HTTP 500");
        }
        // A message longer than an error line holds is cut between words.
        QString words;
        for (int i = 0; words.size() < 2000; ++i)
            words += QStringLiteral("word%1 ").arg(i);
        QString shown = "HTTP 500: " + words.left(240);
        shown = shown.left(shown.lastIndexOf(QLatin1Char(' '))) + QChar(0x2026);
        row("claude: long message", "claude", 500, claudeError("api_error", words.toLatin1()), shown);
    }
    void serviceErrors()
    {
        QFETCH(QString, kind);
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(QString, expected);
        LocalHttpServer server;
        server.enqueue(response);
        server.enqueue(response);
        const auto p = provider(kind, server.baseUrl());
        const AIOutcome<AIResponse> generated = await(p->generate(AIRequest::generateMap(QStringLiteral("p"))));
        const AIOutcome<QString> chatted = await(p->chat(conversation(), QString(), AICancellation()));
        QVERIFY(!generated.ok() && !chatted.ok());
        QCOMPARE(generated.error().description(), expected);
        QCOMPARE(chatted.error().description(), expected);
        QVERIFY(!expected.contains(QLatin1String(key)));
    }

    // A reply the service stopped at its token limit is marked as cut in the chat, and a
    // generation that could not use it says it was cut; a reply with no text says so.
    void cutAndEmptyReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("chat"); // the reply, or "error:" and the message
        QTest::addColumn<QString>("generate"); // "tree:" and the tree, or the message
        const QString cutMark = QStringLiteral("\n\n(The reply was cut short at its length limit.)");
        const QString cut = QStringLiteral("The AI reply was cut short at its length limit.");
        const QString noText = QStringLiteral("error:The AI reply held no text.");
        const QString cutTree = QStringLiteral("{\"title\":\"Solar system\",\"children\":[{\"tit");
        const auto claude = [](const QString &text, const char *stopReason) {
            const QJsonObject body { { "id", "msg_01" }, { "type", "message" }, { "role", "assistant" },
                { "model", "claude-haiku-4-5-20251001" },
                { "content", QJsonArray { QJsonObject { { "type", "text" }, { "text", text } } } },
                { "stop_reason", stopReason }, { "stop_sequence", QJsonValue::Null },
                { "usage", QJsonObject { { "input_tokens", 12 }, { "output_tokens", 2500 } } } };
            return QJsonDocument(body).toJson(QJsonDocument::Compact);
        };
        const auto openai = [](const QJsonObject &message, const char *finishReason) {
            const QJsonObject body { { "id", "chatcmpl-1" }, { "object", "chat.completion" }, { "model", "gpt-4o" },
                { "choices",
                    QJsonArray { QJsonObject { { "index", 0 }, { "message", message }, { "logprobs", QJsonValue::Null },
                        { "finish_reason", finishReason } } } } };
            return QJsonDocument(body).toJson(QJsonDocument::Compact);
        };
        const auto said = [](const QJsonValue &content, const QJsonValue &refusal) {
            return QJsonObject { { "role", "assistant" }, { "content", content }, { "refusal", refusal } };
        };
        QTest::newRow("claude: max_tokens") << "claude" << claude(cutTree, "max_tokens") << cutTree + cutMark << cut;
        QTest::newRow("claude: max_tokens, whole tree")
            << "claude" << claude("{\"title\":\"Sun\"}", "max_tokens") << "{\"title\":\"Sun\"}" + cutMark << "tree:Sun";
        QTest::newRow("claude: end_turn")
            << "claude" << claude("{\"title\":\"Sun\"}", "end_turn") << "{\"title\":\"Sun\"}"
            << "tree:Sun";
        QTest::newRow("openai: length") << "openai" << openai(said(cutTree, QJsonValue::Null), "length")
                                        << cutTree + cutMark << cut;
        QTest::newRow("claude: empty content")
            << "claude" << QByteArray("{\"id\":\"msg_1\",\"content\":[],\"stop_reason\":\"end_turn\"}") << noText
            << noText.mid(6);
        QTest::newRow("claude: refusal") << "claude"
                                         << QByteArray("{\"id\":\"msg_1\",\"content\":[],\"stop_reason\":\"refusal\"}")
                                         << "error:The AI declined to answer."
                                         << "The AI declined to answer.";
        QTest::newRow("openai: refusal") << "openai"
                                         << openai(said(QJsonValue::Null, "I'm sorry, I can't help with that."), "stop")
                                         << "error:The AI declined to answer: I'm sorry, I can't help with that."
                                         << "The AI declined to answer: I'm sorry, I can't help with that.";
        QTest::newRow("openai: no choices")
            << "openai" << QByteArray("{\"id\":\"chatcmpl-1\",\"choices\":[]}") << noText << noText.mid(6);
        QTest::newRow("openai: empty content")
            << "openai" << openai(said("", QJsonValue::Null), "stop") << noText << noText.mid(6);
    }
    void cutAndEmptyReplies()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, chat);
        QFETCH(QString, generate);
        LocalHttpServer server;
        server.enqueue(LocalHttpServer::json(200, body));
        server.enqueue(LocalHttpServer::json(200, body));
        const auto p = provider(kind, server.baseUrl());
        const AIOutcome<QString> chatted = await(p->chat(conversation(), QString(), AICancellation()));
        if (chat.startsWith(QLatin1String("error:"))) {
            QVERIFY(!chatted.ok());
            QCOMPARE(chatted.error().description(), chat.mid(6));
        } else {
            QVERIFY(chatted.ok());
            QCOMPARE(chatted.value(), chat);
        }
        const AIOutcome<AIResponse> generated = await(p->generate(AIRequest::generateMap(QStringLiteral("p"))));
        if (generate.startsWith(QLatin1String("tree:"))) {
            QVERIFY(generated.ok());
            QCOMPARE(treeText(generated.value().treeNode), generate.mid(5));
        } else {
            QVERIFY(!generated.ok());
            QCOMPARE(generated.error().description(), generate);
        }
    }

    // An endless reply ends with the size error, and meanwhile the process holds little more
    // than the reply's bound: the socket is held back instead of Qt queuing all that comes.
    void endlessReplyStopsAtTheBound()
    {
        EndlessHttpServer server;
        QVERIFY(ProcessMemory::resetPeak());
        const qint64 before = ProcessMemory::residentBytes();
        const AIOutcome<QString> outcome
            = await(provider("openai", server.baseUrl())->chat(conversation(), QString(), AICancellation()));
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error().description(), QStringLiteral("The AI service's reply is larger than 16 MB."));
        // The 16 MB body with room to grow, Qt's small read buffer and the sockets' buffers; the
        // bound leaves room for a busy machine (unbounded, the process took gigabytes).
        constexpr qint64 bound = 96 * 1024 * 1024;
        const qint64 growth = ProcessMemory::peakBytes() - before;
        QVERIFY2(growth < bound, qPrintable(QStringLiteral("grew by %1 MB").arg(growth >> 20)));
    }

    // Replies are asked for uncompressed, so nothing ever unpacks them on the application's
    // thread.
    void asksForUncompressedReplies()
    {
        LocalHttpServer server;
        server.enqueue(LocalHttpServer::json(200, envelope("claude", "Hi")));
        const AIOutcome<QString> outcome = await(provider("claude", server.baseUrl())->chat(conversation(), {}, {}));
        QVERIFY(outcome.ok());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().headers.value("accept-encoding"), QByteArray("identity"));
    }

    // A reply that comes compressed all the same, in any coding Qt could unpack, is refused as
    // soon as its headers are in: a compression bomb sent for ever ends the request long before
    // the server is done, with nothing of it unpacked.
    void compressedReplyIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("coding");
        for (const char *coding : { "gzip", "deflate", "br", "zstd" })
            addBothProviders(coding,
                [&](const QString &k, const QByteArray &row) { QTest::newRow(row) << k << QByteArray(coding); });
    }
    void compressedReplyIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, coding);
        const BombStream bomb = BombStream::of(coding);
        QVERIFY(!bomb.unit.isEmpty());
        constexpr qint64 units = 1 << 16;
        EndlessHttpServer server({ "application/json", coding, bomb.opening, bomb.unit, 0, units });
        const auto future = provider(kind, server.baseUrl())->chat(conversation(), {}, {});
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 60000);
        QVERIFY(server.bytesSent() < bomb.opening.size() + units * bomb.unit.size());
        const AIOutcome<QString> outcome = AIFutures::outcomeOf(future);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error().description(),
            QStringLiteral("The AI service sent a compressed reply, which was not asked for."));
    }

    void silentServerTimesOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("claude") << "claude";
        QTest::newRow("openai") << "openai";
    }
    void silentServerTimesOut()
    {
        QFETCH(QString, kind);
        LocalHttpServer server;
        LocalHttpServer::Response silent;
        silent.behaviour = Behaviour::neverAnswer;
        server.enqueue(silent);
        const AIOutcome<AIResponse> outcome
            = await(provider(kind, server.baseUrl(), 200)->generate(AIRequest::generateMap("p")));
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error().description(), QStringLiteral("The AI service did not answer within 0.2 seconds."));
    }

    // The time limit holds from sending to the whole reply: a server sending a byte every few
    // moments, far more often than the limit, is cut off at it all the same.
    void drippingServerTimesOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("claude") << "claude";
        QTest::newRow("openai") << "openai";
    }
    void drippingServerTimesOut()
    {
        QFETCH(QString, kind);
        // A space every 50 ms for ten minutes, far longer than the test waits.
        EndlessHttpServer server({ "application/json", {}, {}, " ", 50, 12000 });
        const auto future = provider(kind, server.baseUrl(), 1500)->generate(AIRequest::generateMap("p"));
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 30000);
        QVERIFY(server.bytesSent() > 0);
        const AIOutcome<AIResponse> outcome = AIFutures::outcomeOf(future);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error().description(), QStringLiteral("The AI service did not answer within 1.5 seconds."));
    }

    void cancellationAborts()
    {
        LocalHttpServer server;
        LocalHttpServer::Response silent;
        silent.behaviour = Behaviour::neverAnswer;
        server.enqueue(silent);
        AICancellation cancel;
        const auto future = provider("claude", server.baseUrl())->generate(AIRequest::generateMap("p"), cancel);
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 1; }));
        cancel.cancel();
        const AIOutcome<AIResponse> outcome = await(future);
        QCOMPARE(outcome.error().kind(), AIError::Kind::taskCancelled);
    }

    // Refusals happen before anything is built or sent.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<QUrl>("base");
        QTest::addColumn<QString>("message");
        addBothProviders("empty key", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << QString() << QUrl() << "No API key configured. Set it in Settings > AI.";
        });
        addBothProviders("key with a line break", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << "sk-1\r\nX-Evil: 1" << QUrl() << "Invalid API key";
        });
        addBothProviders("key with a NUL", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << QStringLiteral("sk-1") + QChar(0) + QStringLiteral("X") << QUrl()
                               << "Invalid API key";
        });
        addBothProviders("key with a C1 control", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << QStringLiteral("sk-1") + QChar(0x9B) << QUrl() << "Invalid API key";
        });
        addBothProviders("plain HTTP to another host", [&](const QString &k, const QByteArray &row) {
            QTest::newRow(row) << k << QString::fromLatin1(key) << QUrl("http://example.com")
                               << "The AI service address must use HTTPS; the key is not sent to http://example.com.";
        });
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, kind);
        QFETCH(QString, apiKey);
        QFETCH(QUrl, base);
        QFETCH(QString, message);
        LocalHttpServer server;
        const QUrl target = base.isEmpty() ? server.baseUrl() : base;
        const auto p = provider(kind, target, 20000, apiKey);
        const auto generated = p->generate(AIRequest::generateMap("p"));
        const auto chatted = p->chat(conversation(), QString(), AICancellation());
        QVERIFY(generated.isFinished() && chatted.isFinished()); // decided before any event ran
        QCOMPARE(AIFutures::outcomeOf(generated).error().description(), message);
        QCOMPARE(AIFutures::outcomeOf(chatted).error().description(), message);
        QCoreApplication::processEvents();
        QVERIFY(server.requests().isEmpty());
    }

    void addressRules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://api.anthropic.com" << true;
        QTest::newRow("https, any case") << "HTTPS://api.openai.com" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080" << true;
        QTest::newRow("http loopback, other address") << "http://127.0.0.2" << true;
        QTest::newRow("http localhost") << "http://localhost:9000" << true;
        QTest::newRow("http ipv6 loopback") << "http://[::1]:9000" << true;
        QTest::newRow("http elsewhere") << "http://api.openai.com" << false;
        QTest::newRow("http private network") << "http://192.168.1.5" << false;
        QTest::newRow("http loopback-looking name") << "http://127.0.0.1.example.com" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << false;
        QTest::newRow("user info") << "https://user:pass@api.openai.com" << false;
        QTest::newRow("no host") << "https:///v1" << false;
    }
    void addressRules()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(AIHttpClient::refusalFor(QUrl(url)).isEmpty(), allowed);
    }

    void endpointKeepsABasePath()
    {
        QCOMPARE(
            AIHttpClient::endpoint(QUrl("https://h.example/"), "/v1/messages"), QUrl("https://h.example/v1/messages"));
        QCOMPARE(AIHttpClient::endpoint(QUrl("https://h.example/proxy/"), "/v1/messages"),
            QUrl("https://h.example/proxy/v1/messages"));
    }

    void fences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");
        QTest::newRow("plain") << R"({"title":"R"})"
                               << "R";
        QTest::newRow("fence with tag") << "```json\n{\"title\":\"R\"}\n```"
                                        << "R";
        QTest::newRow("fence without tag, blank lines") << "\n\n```\n{\"title\":\"R\"}\n```\n"
                                                        << "R";
        QTest::newRow("text before the fence stays") << "Sure!\n```json\n{\"title\":\"R\"}\n```"
                                                     << "";
    }
    void fences()
    {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        const AIOutcome<AITreeNode> claude = ClaudeProvider::parseTree(text);
        const AIOutcome<AITreeNode> openai = OpenAIProvider::parseTree(text);
        QCOMPARE(claude.ok(), !tree.isEmpty());
        QCOMPARE(openai.ok(), !tree.isEmpty());
        if (claude.ok())
            QCOMPARE(treeText(claude.value()), tree);
    }

    void severalRequestsAtOnce()
    {
        LocalHttpServer server;
        const auto p = provider("openai", server.baseUrl());
        QList<QFuture<AIOutcome<AIResponse>>> futures;
        for (int i = 0; i < 6; ++i) {
            server.enqueue(LocalHttpServer::json(200, envelope("openai", QStringLiteral(R"({"title":"T"})"))));
            futures.append(p->generate(AIRequest::generateMap(QString::number(i))));
        }
        for (const auto &f : futures)
            QCOMPARE(await(f).value().treeNode.title, QStringLiteral("T"));
        QCOMPARE(server.requests().size(), 6);
    }
};

QTEST_GUILESS_MAIN(RemoteProvidersTest)
#include "tst_RemoteProviders.moc"
