/*
 * Feeds ChatReplyParser whole replies and fragments through data-driven Qt tests, and compares the
 * results as tree text. In that text a title is followed by its children in brackets and its notes
 * in braces; the empty string stands for no tree. parse is checked on tidy replies, on fenced
 * replies, on cut-off replies, on every prefix of one sample reply, and on text it must reject.
 * closeTruncatedJSON and repairJSON are checked on their own, where an empty optional means the
 * text cannot be mended. decode is checked for requiring a non-empty child list, and actionSummary
 * for the sentence it builds.
 */
#include "../ai/TreeText.h"
#include "editor/ChatReplyParser.h"

#include <QTest>

// Registers std::optional<QString> with Qt's metatype system so it can serve as a QTest data
// column in the closeTruncatedJSON and repairJSON tables.
Q_DECLARE_METATYPE(std::optional<QString>)

// Reading a proposed map out of a chat reply: fences, prose around the JSON, replies cut off
// where the back end ran out of room, and text that must stay text.
class ChatReplyParserTest : public QObject
{
    Q_OBJECT

    // A reply with notes holding quotes, braces, brackets and commas, and a nested branch.
    static QString sampleReply()
    {
        // The escapes give Flights the notes Book "early", {not} [json], so a scan that did not
        // skip strings would miscount quotes, brackets and commas in every prefix that
        // truncatedAtEveryPosition tries.
        return QStringLiteral(
            "{\"title\":\"Trip\",\"children\":[{\"title\":\"Flights\",\"notes\":\"Book \\\"early\\\", {not} [json]\"},"
            "{\"title\":\"Hotels\",\"children\":[{\"title\":\"Lisbon\"},{\"title\":\"Porto\"}]},"
            "{\"title\":\"Food\"}]}");
    }

    // Whether part begins whole: same titles, notes absent or the same, and each
    // child list a prefix of whole's, child by child.
    static bool isStartOf(const AITreeNode &part, const AITreeNode &whole)
    {
        // A part with no notes matches any notes, because a prefix may stop before them; titles
        // must match exactly, so a half-written title fails here.
        if (part.title != whole.title || (part.notes && part.notes != whole.notes))
            return false;
        const QList<AITreeNode> partChildren = part.childList();
        const QList<AITreeNode> wholeChildren = whole.childList();
        // More children in part than in whole means the prefix produced a topic the whole reply
        // lacks.
        if (partChildren.size() > wholeChildren.size())
            return false;
        // Children are compared by index and recursively, so both order and nesting must be a
        // prefix of whole's.
        for (qsizetype i = 0; i < partChildren.size(); ++i)
            if (!isStartOf(partChildren[i], wholeChildren[i]))
                return false;
        return true;
    }

private slots:
    // Each row pairs a reply with the tree text parse must give; an empty tree column means parse
    // must return no value.
    void parse_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("tree"); // treeText, or "" for none
        // plain is reused so that each row differs only in what surrounds the same two-child map.
        const QString plain = QStringLiteral("{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"title\":\"B\"}]}");
        QTest::newRow("bare object") << plain << "Plan[A,B]";
        QTest::newRow("white space around") << "\n  " + plain + "  \n\n"
                                            << "Plan[A,B]";
        QTest::newRow("fenced with a language tag") << "```json\n" + plain + "\n```"
                                                    << "Plan[A,B]";
        QTest::newRow("fenced without a tag") << "```\n" + plain + "\n```"
                                              << "Plan[A,B]";
        QTest::newRow("fenced with CRLF lines") << "```json\r\n" + plain + "\r\n```"
                                                << "Plan[A,B]";
        QTest::newRow("fenced over several lines")
            << "```json\n{\n  \"title\": \"Plan\",\n  \"children\": [\n    {\"title\": \"A\"}\n  ]\n}\n```"
            << "Plan[A]";
        QTest::newRow("prose before") << "Here is your map: " + plain << "Plan[A,B]";
        // Prose is accepted only before the object; text after it, or a fence that does not open
        // the reply, gives no tree.
        QTest::newRow("prose after") << plain + " Let me know!"
                                     << "";
        QTest::newRow("fence after a line of prose") << "Sure:\n```json\n" + plain + "\n```"
                                                     << "";
        QTest::newRow("no brace at all") << "Try grouping your ideas [by theme]."
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a lone brace") << "{"
                                      << "";
        // The braces in the prose come before the real map, and the expected result is no tree
        // rather than the later object.
        QTest::newRow("braces in prose first") << "Use {curly} braces. " + plain << "";
        // A root needs at least one child: empty, missing and null children all give no tree, as
        // decodeNeedsChildren also expects.
        QTest::newRow("empty children") << "{\"title\":\"Plan\",\"children\":[]}"
                                        << "";
        QTest::newRow("no children") << "{\"title\":\"Plan\",\"notes\":\"n\"}"
                                     << "";
        QTest::newRow("null children") << "{\"title\":\"Plan\",\"children\":null}"
                                       << "";
        // A null notes value on B counts as no notes, since B prints without braces.
        QTest::newRow("nested arrays")
            << "{\"title\":\"R\",\"children\":[{\"title\":\"A\",\"children\":[{\"title\":\"A1\",\"children\":[{"
               "\"title\":\"x\"}]}]},{\"title\":\"B\",\"notes\":null}]}"
            << "R[A[A1[x]],B]";
        QTest::newRow("other keys ignored")
            << "{\"title\":\"R\",\"id\":7,\"children\":[{\"title\":\"A\",\"extra\":[1,{\"k\":2}]}]}"
            << "R[A]";
        // Escapes are decoded in the result: the escaped quotes become plain quotes and the double
        // backslash a single one.
        QTest::newRow("escaped quote in a title")
            << "{\"title\":\"Say \\\"hi\\\"\",\"children\":[{\"title\":\"A \\\\ B\"}]}"
            << "Say \"hi\"[A \\ B]";
        QTest::newRow("brackets inside strings") << "{\"title\":\"R {x}\",\"children\":[{\"title\":\"[a], b\"}]}"
                                                 << "R {x}[[a], b]";
        // Cut off where the back end ran out of room.
        QTest::newRow("cut after a complete child") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"}"
                                                    << "Plan[A]";
        // A trailing child that is not finished is dropped rather than kept with a partial or
        // empty title.
        QTest::newRow("cut after a colon in the next child")
            << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"title\":"
            << "Plan[A]";
        QTest::newRow("cut after a comma") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},"
                                           << "Plan[A]";
        QTest::newRow("cut inside the next title")
            << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"title\":\"Bu"
            << "Plan[A]";
        QTest::newRow("cut inside a note") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\",\"notes\":\"half wri"
                                           << "Plan[A]";
        // Open lists are closed innermost first, so both finished grandchildren stay under A.
        QTest::newRow("cut inside a grandchild list")
            << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\",\"children\":[{\"title\":\"A1\"},{\"title\":\"A2\"}"
            << "Plan[A[A1,A2]]";
        // Dropping the only, half-written child leaves a root with no children, which is rejected
        // like the empty children row.
        QTest::newRow("cut inside the first title") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"Bud"
                                                    << "";
        QTest::newRow("cut inside the root title") << "{\"title\":\"Pl"
                                                   << "";
        // An opening fence with no closing fence is still stripped before the cut reply is mended.
        QTest::newRow("fenced and cut off") << "```json\n{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"ti"
                                            << "Plan[A]";
        // Text that is no tree, however it is repaired.
        QTest::newRow("unquoted keys") << "{title: \"Plan\", children: [{title: \"A\"}]}"
                                       << "";
        QTest::newRow("single quotes") << "{'title':'Plan','children':[{'title':'A'}]}"
                                       << "";
        // A trailing comma in an object that closed normally is not removed.
        QTest::newRow("trailing comma in a complete object") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},]}"
                                                             << "";
        QTest::newRow("title not a string") << "{\"title\":5,\"children\":[{\"title\":\"A\"}]}"
                                            << "";
        QTest::newRow("child not an object") << "{\"title\":\"Plan\",\"children\":[\"A\",\"B\"]}"
                                             << "";
        // An extra closer or a mismatched closer gives no tree, as closeTruncatedJSON gives no
        // value for the same shapes.
        QTest::newRow("one brace too many") << plain + "}"
                                            << "";
        QTest::newRow("closed with the other kind") << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"}}}"
                                                    << "";
        // Text after a complete tree makes the reply fail, whether or not that text opens a brace
        // of its own.
        QTest::newRow("a tree, then prose opening a brace")
            << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"title\":\"B\"}]} and see {below"
            << "";
        QTest::newRow("a tree, a comma and another object")
            << "{\"title\":\"Plan\",\"children\":[{\"title\":\"A\"},{\"title\":\"B\"}]}, {\"title\":\"C\""
            << "";
        // Each repeated piece is 25 characters, so the input holds 100000 open levels and 2.5
        // million characters; parse must return, and with no tree.
        QTest::newRow("deeper than any map") << QString("{\"title\":\"x\",\"children\":[").repeated(100000) << "";
    }
    void parse()
    {
        QFETCH(QString, reply);
        QFETCH(QString, tree);
        const std::optional<AITreeNode> parsed = ChatReplyParser::parse(reply);
        // A missing tree becomes the empty QString so it compares equal to the empty tree column.
        QCOMPARE(parsed ? treeText(*parsed) : QString(), tree);
    }

    // Every prefix of a reply gives no tree or the start of the whole tree, never a title that
    // was only half written; from the end of the first child's title on, it always gives one,
    // and a longer prefix never loses a topic.
    void truncatedAtEveryPosition()
    {
        const QString reply = sampleReply();
        const std::optional<AITreeNode> whole = ChatReplyParser::parse(reply);
        QVERIFY(whole);
        QCOMPARE(
            treeText(*whole), QStringLiteral("Trip[Flights{Book \"early\", {not} [json]},Hotels[Lisbon,Porto],Food]"));
        // 9 is the length of "Flights" with both quotes; in the sample that title starts at index
        // 37, so firstTitleEnd is 46, just past the closing quote.
        const qsizetype firstTitleEnd = reply.indexOf(QStringLiteral("\"Flights\"")) + 9;
        // Starting at zero puts no lower bound on the first prefix that yields a tree.
        qsizetype previousCount = 0;
        for (qsizetype length = 0; length <= reply.size(); ++length) {
            // Prefixes run from the empty string to the whole reply one character at a time, so
            // cuts fall inside escapes and inside the brackets in the notes.
            const std::optional<AITreeNode> part = ChatReplyParser::parse(reply.left(length));
            const QByteArray where = "prefix of " + QByteArray::number(length) + ": " + reply.left(length).toUtf8();
            // A tree must appear exactly from the prefix that finishes Flights's title: before
            // that the only child is unfinished, and from then on one child is complete.
            QVERIFY2(part.has_value() == (length >= firstTitleEnd), where.constData());
            if (!part)
                continue;
            QVERIFY2(isStartOf(*part, *whole), (where + " gave " + treeText(*part).toUtf8()).constData());
            // A longer prefix may only keep or add topics, never lose one.
            QVERIFY2(part->nodeCount() >= previousCount, where.constData());
            previousCount = part->nodeCount();
        }
        // The last prefix is the whole reply, so the final count must equal the full tree's.
        QCOMPARE(previousCount, whole->nodeCount());
    }

    // Each row gives text and what closeTruncatedJSON must return: the text with closers appended
    // for what is still open, or no value when it cannot.
    void closeTruncatedJSON_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("closed");
        using R = std::optional<QString>;
        QTest::newRow("complete: unchanged") << "{\"a\":[1]}" << R("{\"a\":[1]}");
        QTest::newRow("one brace and one bracket open") << "{\"c\":[{\"t\":\"A\"}" << R("{\"c\":[{\"t\":\"A\"}]}");
        QTest::newRow("closed innermost first")
            << "{\"c\":[{\"c\":[{\"t\":\"x\"}" << R("{\"c\":[{\"c\":[{\"t\":\"x\"}]}]}");
        // A cut inside an unfinished string, even right after a backslash, cannot be closed, so
        // the result is empty.
        QTest::newRow("inside a string") << "{\"t\":\"hal" << R();
        QTest::newRow("right after a backslash") << "{\"t\":\"a\\" << R();
        QTest::newRow("escaped quote stays in the string")
            << "{\"t\":\"say \\\"hi\\\"\"" << R("{\"t\":\"say \\\"hi\\\"\"}");
        QTest::newRow("brackets in strings don't count") << "{\"t\":\"{[\"" << R("{\"t\":\"{[\"}");
        // Only double quotes open strings, so the bracket after a single quote counts and gets a
        // closing ].
        QTest::newRow("single quotes don't make strings") << "{'t':'[x'" << R("{'t':'[x']}");
        QTest::newRow("one brace too many") << "{\"a\":1}}" << R();
        QTest::newRow("closed with the other kind") << "{\"a\":[}}" << R();
        // Empty text comes back as empty text, not as a failure.
        QTest::newRow("empty") << "" << R("");
        // Once the top value has closed, later text is left as it is and its open brace is not
        // closed.
        QTest::newRow("prose after a complete value stays") << "{\"a\":1} and {b" << R("{\"a\":1} and {b");
    }
    void closeTruncatedJSON()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, closed);
        QCOMPARE(ChatReplyParser::closeTruncatedJSON(text), closed);
    }

    // repairJSON goes past closeTruncatedJSON: when the cut lands in a string or after a colon, it
    // falls back to the last comma outside strings and closes from there.
    void repairJSON_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("repaired");
        using R = std::optional<QString>;
        QTest::newRow("empty") << "" << R("");
        QTest::newRow("complete: unchanged") << "{\"a\":[1,2]}" << R("{\"a\":[1,2]}");
        // The cut after the last colon falls back to the comma before the second child, leaving
        // the A child whose open [ and { then get ] and }.
        QTest::newRow("after a colon: cut at the comma before")
            << "{\"t\":\"T\",\"c\":[{\"t\":\"A\"},{\"t\":" << R("{\"t\":\"T\",\"c\":[{\"t\":\"A\"}]}");
        QTest::newRow("inside a string: cut at the comma before")
            << "{\"t\":\"T\",\"c\":[{\"t\":\"A\"},{\"t\":\"B" << R("{\"t\":\"T\",\"c\":[{\"t\":\"A\"}]}");
        // With no comma to fall back on, a cut inside a string cannot be repaired.
        QTest::newRow("inside a string, no comma") << "{\"t\":\"T" << R();
        // The text ends after a complete value, so only the closing brace is added.
        QTest::newRow("no comma: closed") << "{\"t\":\"T\"" << R("{\"t\":\"T\"}");
        // The comma in "a, b" lies inside a string, so the fallback is the comma after "T" and the
        // notes pair is dropped.
        QTest::newRow("a comma inside a string is no element boundary")
            << "{\"t\":\"T\",\"n\":\"a, b" << R("{\"t\":\"T\"}");
        // The top object closed before the cut, so neither the commas inside it nor the one after
        // it are used, and the text comes back unchanged.
        QTest::newRow("commas after the value are not used")
            << "{\"t\":\"T\",\"c\":[1,2]},{\"x" << R("{\"t\":\"T\",\"c\":[1,2]},{\"x");
        QTest::newRow("one brace too many") << "{\"a\":1}}" << R();
        QTest::newRow("closed with the other kind") << "{\"a\":[1,}}" << R();
    }
    void repairJSON()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, repaired);
        QCOMPARE(ChatReplyParser::repairJSON(text), repaired);
    }

    // decode takes the JSON as given: leading text, a top-level array, or a root without a
    // non-empty child list gives no value, while surrounding white space is allowed.
    void decodeNeedsChildren_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tree");
        QTest::newRow("with a child") << " {\"title\":\"T\",\"children\":[{\"title\":\"A\"}]} " << true;
        QTest::newRow("text before") << "x{\"title\":\"T\",\"children\":[{\"title\":\"A\"}]}" << false;
        QTest::newRow("no children") << "{\"title\":\"T\"}" << false;
        QTest::newRow("empty children") << "{\"title\":\"T\",\"children\":[]}" << false;
        QTest::newRow("an array") << "[{\"title\":\"T\",\"children\":[{\"title\":\"A\"}]}]" << false;
    }
    void decodeNeedsChildren()
    {
        QFETCH(QString, text);
        QFETCH(bool, tree);
        QCOMPARE(ChatReplyParser::decode(text).has_value(), tree);
    }

    void actionSummary()
    {
        // Only the titles of direct children are listed, joined by a comma and a space, after the
        // root title in bold; Hotels' child x is not named.
        QCOMPARE(
            ChatReplyParser::actionSummary(QStringLiteral("Trip"),
                { AITreeNode::leaf(QStringLiteral("Flights")),
                    AITreeNode::withChildren(QStringLiteral("Hotels"), { AITreeNode::leaf(QStringLiteral("x")) }) }),
            QStringLiteral("Here's **Trip** with: Flights, Hotels"));
        // An empty child list still leaves the colon and the trailing space.
        QCOMPARE(ChatReplyParser::actionSummary(QStringLiteral("T"), {}), QStringLiteral("Here's **T** with: "));
    }
};

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for the
// class defined in this file.
QTEST_GUILESS_MAIN(ChatReplyParserTest)
#include "tst_ChatReplyParser.moc"
