/*
 * Tests AITreeNode's JSON reading and writing, and its limits on input size, depth and topic
 * count. It checks that deep trees can be copied, compared, counted and encoded without recursion.
 * It also checks the messages AIError and AIProviderError give, including grapheme-aware cutting
 * of long text. Decoding rows check either the exact tree or a fault phrase in the error; encoding
 * rows also read the output back through decoded().
 */
#include "ai/AIError.h"
#include "ai/AITreeNode.h"
#include "ai/ChatMessage.h"

#include <QTest>

// Registers both types so they can be used as data columns.
Q_DECLARE_METATYPE(AITreeNode)
Q_DECLARE_METATYPE(AIError)

// The proposed-tree type with its JSON form, and the errors' messages.
class AITypesTest : public QObject
{
    Q_OBJECT

    static AITreeNode decoded(const QByteArray &json)
    {
        // Decodes for the round-trip check. A failure is logged and yields an empty node, so the
        // following comparison fails.
        AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(json);
        if (!outcome.ok())
            qWarning("decode failed: %s", qPrintable(outcome.error().description()));
        return outcome.ok() ? outcome.takeValue() : AITreeNode();
    }

    // A chain of `depth` single children below a root.
    static AITreeNode chain(int depth)
    {
        AITreeNode node = AITreeNode::leaf(QStringLiteral("leaf"));
        for (int i = 0; i < depth; ++i)
            node = AITreeNode::withChildren(QStringLiteral("n"), { node });
        return node;
    }

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<AITreeNode>("expected");
        const AITreeNode bare(QStringLiteral("Root"));
        QTest::newRow("title only") << QByteArray(R"({"title":"Root"})") << bare;
        // Explicit nulls read the same as absent notes and children.
        QTest::newRow("null notes and children")
            << QByteArray(R"({"title":"Root","notes":null,"children":null})") << bare;
        QTest::newRow("extra keys ignored") << QByteArray(R"({"title":"Root","color":"red","x":{"y":[1,2]}})") << bare;
        // An empty string or list stays present, so it differs from the absent value.
        QTest::newRow("empty notes and list stay present")
            << QByteArray(R"({"title":"Root","notes":"","children":[]})")
            << AITreeNode(QStringLiteral("Root"), QString(), QList<AITreeNode>());
        QTest::newRow("nested") << QByteArray(
            R"({"title":"R","children":[{"title":"A","notes":"n","children":[{"title":"A1"}]},{"title":"B"}]})")
                                << AITreeNode::withChildren(QStringLiteral("R"),
                                       { AITreeNode(QStringLiteral("A"), QStringLiteral("n"),
                                             QList<AITreeNode> { AITreeNode::leaf(QStringLiteral("A1")) }),
                                           AITreeNode::leaf(QStringLiteral("B")) });
        // Escaped code points, surrogate pairs included, and raw UTF-8 all decode to the expected
        // characters.
        QTest::newRow("non-ASCII") << QByteArray(R"({"title":"Caf\u00e9 \ud83c\uddeb\ud83c\uddf7 ☕"})")
                                   << AITreeNode(QString::fromUtf8("Café 🇫🇷 ☕"));
    }
    void decodes()
    {
        QFETCH(QByteArray, json);
        QFETCH(AITreeNode, expected);
        const AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(json);
        if (!outcome.ok())
            QFAIL(qPrintable(outcome.error().description()));
        QCOMPARE(outcome.value(), expected);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fault");
        // The fault phrase names the field at fault. A child's fault is prefixed with its index,
        // counted from 0, so the third child is children[2].
        QTest::newRow("no title") << QByteArray(R"({"notes":"x"})") << "the topic has no \"title\"";
        QTest::newRow("title not text") << QByteArray(R"({"title":3})") << "title: expected a string";
        QTest::newRow("title null") << QByteArray(R"({"title":null})") << "title: expected a string, found null";
        QTest::newRow("notes not text") << QByteArray(R"({"title":"a","notes":5})")
                                        << "notes: expected a string or null";
        QTest::newRow("children not a list")
            << QByteArray(R"({"title":"a","children":{"title":"b"}})") << "children: expected an array or null";
        QTest::newRow("later child without title")
            << QByteArray(R"({"title":"a","children":[{"title":"b"},{"title":"c"},{"notes":"d"}]})")
            << "children[2]: the topic has no \"title\"";
        QTest::newRow("child not an object")
            << QByteArray(R"({"title":"a","children":["b"]})") << "children[0]: expected an object";
        // A top-level array and plain prose give "not a JSON object". Malformed bytes, empty
        // input, trailing text and an unpaired surrogate give "not valid JSON".
        QTest::newRow("array at top") << QByteArray(R"([{"title":"a"}])") << "the reply is not a JSON object";
        QTest::newRow("not JSON") << QByteArray("Here is your map: Root") << "the reply is not a JSON object";
        QTest::newRow("truncated") << QByteArray(R"({"title":"a","children":[{"title":"b")") << "not valid JSON";
        QTest::newRow("invalid UTF-8") << QByteArray("{\"title\":\"a\xff\xfe\"}") << "not valid JSON";
        QTest::newRow("empty") << QByteArray() << "not valid JSON";
        QTest::newRow("text after the object") << QByteArray(R"({"title":"a"} and more)") << "not valid JSON";
        QTest::newRow("lone surrogate") << QByteArray(R"({"title":"\ud800"})") << "not valid JSON";
    }
    // Checks the kind and that the message contains the fault, so the surrounding wording may
    // vary.
    void refuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fault);
        const AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(json);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error().kind(), AIError::Kind::json);
        QVERIFY2(outcome.error().description().contains(fault), qPrintable(outcome.error().description()));
    }

    // Replies no model writes, each refused with a clear error rather than a hang or a crash.
    void hostileReplies_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fault");
        // Just over 20 MB of notes, past the 16 MB input bound.
        QByteArray huge = "{\"title\":\"a\",\"notes\":\"" + QByteArray(20 * 1024 * 1024, 'x') + "\"}";
        QTest::newRow("20 MB") << huge << "larger than 16 MB";
        QByteArray deep;
        for (int i = 0; i < 100000; ++i)
            deep += R"({"title":"n","children":[)";
        deep += R"({"title":"leaf"})";
        for (int i = 0; i < 100000; ++i)
            deep += "]}";
        // 100,000 nested levels must be stopped by the 200-level depth bound.
        QTest::newRow("100,000 levels") << deep << "nested more than 200 levels deep";
        QByteArray deepButParsable;
        for (int i = 0; i < 300; ++i)
            deepButParsable += R"({"title":"n","children":[)";
        deepButParsable += R"({"title":"leaf"})";
        for (int i = 0; i < 300; ++i)
            deepButParsable += "]}";
        // 300 levels, far fewer than the previous row but still past 200, are refused too.
        QTest::newRow("300 levels") << deepButParsable << "more than 200 levels";
        QByteArray wide = R"({"title":"root","children":[)";
        for (int i = 0; i < 1000000; ++i)
            wide += i ? R"(,{"title":"t"})" : R"({"title":"t"})";
        wide += "]}";
        // A million one-topic children exceed the 20000-topic bound.
        QTest::newRow("1,000,000 topics") << wide << "more than 20000 topics";
    }
    void hostileReplies()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fault);
        const AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(json);
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.error().description().contains(fault), qPrintable(outcome.error().description()));
        // However large the input, the error text stays under 320 characters.
        QVERIFY(outcome.error().description().size() < 320);
    }

    void largestAcceptedTree()
    {
        QByteArray wide = R"({"title":"root","children":[)";
        // Starting at 1 adds maxNodeCount − 1 children, so with the root the tree sits exactly at
        // the bound and must be accepted.
        for (qsizetype i = 1; i < AITreeNode::maxNodeCount; ++i)
            wide += i > 1 ? R"(,{"title":"t"})" : R"({"title":"t"})";
        wide += "]}";
        const AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(wide);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.value().nodeCount(), AITreeNode::maxNodeCount);
    }

    void encodes_data()
    {
        QTest::addColumn<AITreeNode>("tree");
        QTest::addColumn<QByteArray>("json");
        // Absent notes and children are left out of the output.
        QTest::newRow("title only") << AITreeNode(QStringLiteral("Root")) << QByteArray(R"({"title":"Root"})");
        QTest::newRow("notes and children")
            << AITreeNode(QStringLiteral("R"), QStringLiteral("n"),
                   QList<AITreeNode> { AITreeNode::leaf(QStringLiteral("A")), AITreeNode::leaf(QStringLiteral("B")) })
            << QByteArray(R"({"title":"R","notes":"n","children":[{"title":"A"},{"title":"B"}]})");
        // An empty child list is written as [] rather than dropped.
        QTest::newRow("empty list kept") << AITreeNode::withChildren(QStringLiteral("R"), {})
                                         << QByteArray(R"({"title":"R","children":[]})");
        QTest::newRow("escapes") << AITreeNode(QString::fromUtf8("a\"b\\c\nd\te\x01 é"))
                                 << QByteArray("{\"title\":\"a\\\"b\\\\c\\nd\\te\\u0001 \xc3\xa9\"}");
    }
    void encodes()
    {
        QFETCH(AITreeNode, tree);
        QFETCH(QByteArray, json);
        // The written bytes must match exactly and must read back into an equal tree.
        QCOMPARE(tree.toJson(), json);
        QCOMPARE(decoded(json), tree);
    }

    // Trees far deeper than any reply may be built in code; they are copied, compared, written
    // and destroyed without running out of stack.
    void deepTreesNeedNoRecursion()
    {
        {
            const AITreeNode deep = chain(200000);
            const AITreeNode copy = deep; // shares its children
            QVERIFY(copy == deep);
            // Chains one level apart match until the bottom, so this comparison walks all 200,000
            // levels.
            QVERIFY(!(chain(200000) == chain(199999)));
            // A limit of the largest qsizetype lets the count run to the end: 200,000 wrappers
            // plus the leaf.
            QCOMPARE(deep.nodeCount(std::numeric_limits<qsizetype>::max()), qsizetype(200001));
            const QByteArray json = deep.toJson();
            QVERIFY(json.startsWith(R"({"title":"n","children":[{"title":"n")"));
            QVERIFY(json.endsWith("]}]}"));
        }
        QVERIFY(true); // reached: both copies were destroyed
    }

    void nodeCountStopsEarly()
    {
        QList<AITreeNode> many(100, AITreeNode::leaf(QStringLiteral("x")));
        const AITreeNode tree = AITreeNode::withChildren(QStringLiteral("r"), many);
        QCOMPARE(tree.nodeCount(std::numeric_limits<qsizetype>::max()), qsizetype(101));
        // The root with 100 leaves has 101 topics, but with a limit of 10 the count is reported as
        // 11, one past the limit.
        QCOMPARE(tree.nodeCount(10), qsizetype(11));
    }

    void errorMessages_data()
    {
        QTest::addColumn<AIError>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("network") << AIError(AIProviderError::networkError(QStringLiteral("Host not found")))
                                 << "Network error: Host not found";
        // Parse-failure text keeps up to 100 characters with no ellipsis: 40 letters stay whole,
        // and 250 letters show as the first 100.
        QTest::newRow("invalid, short") << AIError(AIProviderError::invalidResponse(QString(40, QLatin1Char('a'))))
                                        << "Could not parse AI response: " + QString(40, QLatin1Char('a'));
        QTest::newRow("invalid, 250 cut to 100") << AIError(
            AIProviderError::invalidResponse(QString(100, QLatin1Char('b')) + QString(150, QLatin1Char('c'))))
                                                 << "Could not parse AI response: " + QString(100, QLatin1Char('b'));
        QTest::newRow("rate limited") << AIError(AIProviderError::rateLimited())
                                      << QString::fromUtf8("Rate limited — try again shortly");
        QTest::newRow("authentication") << AIError(AIProviderError::authenticationFailed()) << "Invalid API key";
        QTest::newRow("no key") << AIError(AIProviderError::noAPIKey())
                                << "No API key configured. Set it in Settings > AI.";
        QTest::newRow("cancelled") << AIError(AIProviderError::cancelled()) << "Request cancelled";
        // Errors made directly keep their text as is up to 400 code units. A longer text is cut
        // there and gets an ellipsis, while exactly 400 units are kept whole.
        QTest::newRow("passed through") << AIError::network(QStringLiteral("Connection refused"))
                                        << "Connection refused";
        // One "a" with four million combining accents is a single cluster. It is cut between code
        // points to 400 code units, "a" plus 399 accents, and then the ellipsis is added.
        const QString endless = QStringLiteral("a") + QString(4000000, QChar(0x0301));
        const QString shown = QStringLiteral("a") + QString(399, QChar(0x0301)) + QChar(0x2026);
        QTest::newRow("network, endless") << AIError(AIProviderError::networkError(endless))
                                          << "Network error: " + shown;
        QTest::newRow("passed through, endless") << AIError::network(endless) << shown;
        QTest::newRow("passed through, 401 letters")
            << AIError::json(QString(401, QLatin1Char('j'))) << QString(400, QLatin1Char('j')) + QChar(0x2026);
        QTest::newRow("passed through, 400 letters")
            << AIError::json(QString(400, QLatin1Char('j'))) << QString(400, QLatin1Char('j'));
        // 399 letters plus two emoji make 403 code units. The first emoji would end at unit 401,
        // so both emoji are dropped whole and the ellipsis follows the letters.
        QTest::newRow("a surrogate pair at the cut")
            << AIError::json(QString(399, QLatin1Char('x')) + QString::fromUtf8("😀").repeated(2))
            << QString(399, QLatin1Char('x')) + QChar(0x2026);
    }
    void errorMessages()
    {
        QFETCH(AIError, error);
        QFETCH(QString, message);
        QCOMPARE(error.description(), message);
    }

    // The cut counts user-perceived characters: an emoji, a flag or a letter with its accent is
    // one character however many code units it takes, and is never split; and it keeps at most
    // 400 code units, so a first character longer than that is cut between code points.
    void graphemeCuts_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        const QString coffee = QString::fromUtf8("☕"); // one code unit
        const QString face = QString::fromUtf8("😀"); // a surrogate pair
        const QString flag = QString::fromUtf8("🇩🇪"); // two regional indicators, four code units
        const QString family = QString::fromUtf8("👨‍👩‍👧"); // joined by zero-width joiners
        const QString accented = QStringLiteral("e\u0301"); // e and a combining accent
        // Parse-failure text keeps 100 clusters, so 150 emoji show as 100, which is 200 code
        // units.
        QTest::newRow("emoji") << face.repeated(150) << face.repeated(100);
        // 100 flags are exactly 400 code units, so both limits meet.
        QTest::newRow("flags") << flag.repeated(101) << flag.repeated(100);
        QTest::newRow("flag at the cut") << QString(99, QLatin1Char('x')) + flag + flag
                                         << QString(99, QLatin1Char('x')) + flag;
        // Each family of three joined emoji is eight code units, so the 400-unit limit stops the
        // text at 50 families, before 100 clusters.
        QTest::newRow("family, within 400 code units") << family.repeated(120) << family.repeated(50);
        QTest::newRow("accents") << accented.repeated(130) << accented.repeated(100);
        QTest::newRow("exactly 100 emoji") << face.repeated(100) << face.repeated(100);
        // A coffee cup and a face are two clusters and three code units, so 50 pairs give 100
        // clusters.
        QTest::newRow("mixed") << (coffee + face).repeated(60) << (coffee + face).repeated(50);
        // The second cluster, "b" with 2000 accents, doesn't fit, so only "a" is kept.
        QTest::newRow("long cluster") << QStringLiteral("ab") + QString(2000, QChar(0x0301)) << QStringLiteral("a");
        QTest::newRow("one endless cluster")
            << QStringLiteral("a") + QString(4000000, QChar(0x0301)) << QStringLiteral("a") + QString(399, QChar(0x0301));
    }
    // Every row expects the fixed prefix followed by the cut text, with no ellipsis.
    void graphemeCuts()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(
            AIProviderError::invalidResponse(raw).message(), QStringLiteral("Could not parse AI response: ") + shown);
    }

    // Content and role take no part in equality, but actionApplied does.
    void chatMessageEquality()
    {
        ChatMessage a { QUuid::createUuid(), ChatRole::user, QStringLiteral("x"), QDateTime(), std::nullopt,
            ChatActionKind::generateMap, false };
        ChatMessage b = a;
        b.content = QStringLiteral("other");
        b.role = ChatRole::assistant;
        QVERIFY(a == b);
        b.actionApplied = true;
        QVERIFY(!(a == b));
        QCOMPARE(enumToText(ChatRole::assistant), QStringLiteral("assistant"));
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(AITypesTest)
#include "tst_AITypes.moc"
