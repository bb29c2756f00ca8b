/*
 * Checks the exact user prompts the AIRequest factories build and the phrases their system prompts
 * must contain. Data-driven slots pair each request with its expected text. opening(), depthHint()
 * and notesHint() rebuild the fixed pieces, so each row shows only which hints a prompt should
 * trigger and in what order.
 */
#include "ai/AIRequest.h"

#include <QTest>

// Lets AIRequest be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(AIRequest)

// The prompts the language-model back ends receive.
class AIPromptsTest : public QObject
{
    Q_OBJECT

    static QString opening() { return QStringLiteral("Create a detailed topic map about: "); }
    // The phrase is echoed lowercased, as the requests report it: a prompt containing "DEPTH 4"
    // gets "depth 4" here.
    static QString depthHint(const QString &phrase)
    {
        return QStringLiteral(" Important: ") + phrase
            + QStringLiteral(". Go that many levels deep with meaningful content.");
    }
    static QString notesHint()
    {
        return QStringLiteral(" Important: Add detailed, informative notes (2-5 sentences) to EVERY node. Each note "
                              "should explain the concept, give examples, or provide context.");
    }

private slots:
    void userPrompts_data()
    {
        QTest::addColumn<AIRequest>("request");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("plain prompt, nothing added")
            << AIRequest::generateMap(QStringLiteral("Coffee Shop")) << opening() + "Coffee Shop";
        // The depth hint comes before the notes hint, and "Notes" with a capital letter still
        // triggers the notes hint.
        QTest::newRow("depth then notes, prompt case kept")
            << AIRequest::generateMap(QStringLiteral("Rome with Notes, DEPTH 4"))
            << opening() + "Rome with Notes, DEPTH 4" + depthHint("depth 4") + notesHint();
        // A depth phrase needs exactly one space between "depth" and the number, so "depth4" and
        // "depth  4" add nothing.
        QTest::newRow("depth without a space")
            << AIRequest::generateMap(QStringLiteral("depth4 map")) << opening() + "depth4 map";
        QTest::newRow("depth with two spaces")
            << AIRequest::generateMap(QStringLiteral("depth  4")) << opening() + "depth  4";
        // Only the first depth phrase is echoed, so "depth 2" wins over "depth 7".
        QTest::newRow("first depth phrase only") << AIRequest::generateMap(QStringLiteral("depth 2 or depth 7"))
                                                 << opening() + "depth 2 or depth 7" + depthHint("depth 2");
        // Several note words still add the notes hint only once, and the rows below show that
        // "footnotes" and "descriptions" count too.
        QTest::newRow("detail and explain: one hint") << AIRequest::generateMap(QStringLiteral("explain in detail"))
                                                      << opening() + "explain in detail" + notesHint();
        QTest::newRow("footnotes count") << AIRequest::generateMap(QStringLiteral("footnotes"))
                                         << opening() + "footnotes" + notesHint();
        QTest::newRow("descriptions count") << AIRequest::generateMap(QStringLiteral("Plants with descriptions"))
                                            << opening() + "Plants with descriptions" + notesHint();
        QTest::newRow("expansion") << AIRequest::expandNode(QStringLiteral("Leaf"), QStringLiteral("Root > Branch"))
                                   << "Expand this node with sub-topics.\nPath: Root > Branch\nNode to expand: Leaf";
        QTest::newRow("suggestions") << AIRequest::suggestChildren(
            QStringLiteral("Coffee"), { QStringLiteral("Espresso"), QStringLiteral("Latte") })
                                     << "Suggest children for: Coffee\nExisting siblings: Espresso, Latte";
        // An empty sibling list prints "none yet"; otherwise the siblings are joined with ", ".
        QTest::newRow("suggestions, no siblings") << AIRequest::suggestChildren(QStringLiteral("Coffee"), {})
                                                  << "Suggest children for: Coffee\nExisting siblings: none yet";
        // The first title heads the summary. Content lines pair titles with notes by position and
        // keep an empty note as "Budget: ". "Dates" is dropped because it has no note.
        QTest::newRow("summary: three titles, two notes")
            << AIRequest::summarizeBranch({ QStringLiteral("Trip"), QStringLiteral("Budget"), QStringLiteral("Dates") },
                   { QStringLiteral("Rome in May"), QString() })
            << "Summarize this branch:\nTrip\nContent:\nTrip: Rome in May\nBudget: ";
        // With no titles the heading falls back to "Branch" and the content section stays empty.
        QTest::newRow("summary: no titles")
            << AIRequest::summarizeBranch({}, {}) << "Summarize this branch:\nBranch\nContent:\n";
        QTest::newRow("rewrite") << AIRequest::rewriteTitles({ QStringLiteral("a"), QStringLiteral("b") })
                                 << "Rewrite these titles to be more concise and professional:\na\nb";
    }
    // Compares the whole prompt, so any added or reordered hint fails the row.
    void userPrompts()
    {
        QFETCH(AIRequest, request);
        QFETCH(QString, prompt);
        QCOMPARE(request.userPrompt(), prompt);
    }

    // One title with two notes gives a single line, because pairing stops at the shorter list.
    void branchLinesPairAsFarAsBothReach()
    {
        const AIRequest r
            = AIRequest::summarizeBranch({ QStringLiteral("A") }, { QStringLiteral("one"), QStringLiteral("two") });
        QCOMPARE(r.branchLines(), QStringList { QStringLiteral("A: one") });
    }

    // Every system prompt asks for the JSON form with its example verbatim.
    void systemPrompts_data()
    {
        QTest::addColumn<AIRequest>("request");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("rule");
        QTest::newRow("generate")
            << AIRequest::generateMap(QString())
            << R"({"title":"Root Title","children":[{"title":"Branch","notes":"optional","children":[...]}]})"
            << "5-7 top-level branches";
        QTest::newRow("expand") << AIRequest::expandNode(QString(), QString())
                                << R"({"title":"Parent","children":[{"title":"Child1"},{"title":"Child2"}]})"
                                << "3-6 relevant children";
        QTest::newRow("suggest") << AIRequest::suggestChildren(QString(), {})
                                 << R"({"title":"Parent","children":[{"title":"Suggestion1"},{"title":"Suggestion2"}]})"
                                 << "Do not repeat existing siblings";
        QTest::newRow("summarize") << AIRequest::summarizeBranch(
            {}, {}) << R"({"title":"Summary","notes":"A concise 1-3 sentence summary of the branch content."})"
                                   << "summarizing a branch";
        QTest::newRow("rewrite") << AIRequest::rewriteTitles(
            {}) << R"({"title":"Rewritten","children":[{"title":"Better Title 1"},{"title":"Better Title 2"}]})"
                                 << "concise and professional";
    }
    // Checks containment rather than equality, so the wording around the example and the rule can
    // change; a failure prints the whole prompt.
    void systemPrompts()
    {
        QFETCH(AIRequest, request);
        QFETCH(QString, example);
        QFETCH(QString, rule);
        const QString prompt = request.systemPrompt();
        QVERIFY2(prompt.contains(example), qPrintable(prompt));
        QVERIFY2(prompt.contains(rule), qPrintable(prompt));
        QVERIFY(prompt.contains(QStringLiteral("ONLY valid JSON")));
    }

    // Each fragment pins one rule or example of the generation prompt, and a failure names the
    // missing fragment.
    void generateMapPromptCarriesItsRules()
    {
        const QString prompt = AIRequest::generateMap(QString()).systemPrompt();
        for (const char *part : { "no code fences", "\"Espresso Machines\" over \"Equipment\"",
                 "\"Nail the Morning Rush\" over \"Operations\"", "\"Miscellaneous\"", "Unit Economics of a $5 Latte",
                 "\"depth 5\"", "EVERY node", "No duplicate titles", "failure modes" })
            QVERIFY2(prompt.contains(QString::fromUtf8(part)), part);
    }

    // The chat prompt carries its own tree example and branch count, and it is built so the
    // current map can be appended to it.
    void chatSystemPrompt()
    {
        const QString prompt = AIRequest::chatSystemPrompt();
        QVERIFY(prompt.contains(
            R"({"title":"Root","children":[{"title":"Branch 1","children":[...]},{"title":"Branch 2"}]})"));
        QVERIFY(prompt.contains(QStringLiteral("3-8 top-level branches")));
        // The map context follows the heading line directly.
        QVERIFY(prompt.endsWith(QStringLiteral("\n\nCurrent mind map:\n")));
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(AIPromptsTest)
#include "tst_AIPrompts.moc"
