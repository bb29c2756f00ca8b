/*
 * Checks the functions that turn a mode id and the user's prompt into the text sent and the layout
 * the new map gets, and the fixed list of modes with their labels, symbols, examples and
 * placeholders. fullText runs first; layoutFor is given its result together with the mode, not the
 * raw prompt, so the first row checks that a word in a mode's prefix picks no layout.
 */
#include "assistant/AIPromptModes.h"

#include <QTest>

// Registers the layout enum so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(MindMap::Layout)

// How the prompt sheet turns a mode and a prompt into a request: the text sent and the layout.
class AIPromptModesTest : public QObject
{
    Q_OBJECT

private slots:
    // A layout keyword in the text, matched regardless of case, decides over the mode. Without
    // one, brainstorm and unknown modes give radial, plan tree, compare left-right and swot org
    // chart. Brainstorm and unknown modes send the prompt as typed; the other modes put a sentence
    // before it.
    void request_data()
    {
        using L = MindMap::Layout;
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MindMap::Layout>("layout");
        // The text holds "comparison" only from the prefix, and the layout is the compare mode's
        // own.
        QTest::newRow("compare: the prefix's word is no keyword")
            << "compare"
            << "React vs Vue vs Angular"
            << "Create a comparison map: React vs Vue vs Angular" << L::leftRightTree;
        QTest::newRow("a keyword beats the mode") << "brainstorm"
                                                  << "Team offsite, VERTICAL please"
                                                  << "Team offsite, VERTICAL please" << L::verticalTree;
        // Both "radial" and "org chart" appear, and radial wins; likewise "tree" beats "vertical"
        // below.
        QTest::newRow("radial before org chart") << "plan"
                                                 << "org chart in radial form"
                                                 << "Create a project plan for: org chart in radial form" << L::radial;
        QTest::newRow("study with compare") << "study"
                                            << "compare two theories"
                                            << "Create a study guide about: compare two theories" << L::leftRightTree;
        QTest::newRow("swot example") << "swot"
                                      << "Launching a podcast"
                                      << "Create a SWOT analysis for: Launching a podcast" << L::orgChart;
        QTest::newRow("plan") << "plan"
                              << "Renovate a small kitchen"
                              << "Create a project plan for: Renovate a small kitchen" << L::tree;
        QTest::newRow("brainstorm") << "brainstorm"
                                    << "Birthday party themes"
                                    << "Birthday party themes" << L::radial;
        QTest::newRow("tree layout before vertical") << "study"
                                                     << "tree layout, vertical"
                                                     << "Create a study guide about: tree layout, vertical" << L::tree;
        QTest::newRow("horizontal") << "brainstorm"
                                    << "horizontal"
                                    << "horizontal" << L::tree;
        QTest::newRow("circular") << "swot"
                                  << "x circular"
                                  << "Create a SWOT analysis for: x circular" << L::radial;
        QTest::newRow("left right") << "brainstorm"
                                    << "Left Right split"
                                    << "Left Right split" << L::leftRightTree;
        QTest::newRow("l/r") << "brainstorm"
                             << "pros l/r"
                             << "pros l/r" << L::leftRightTree;
        QTest::newRow("org chart") << "brainstorm"
                                   << "an Org Chart"
                                   << "an Org Chart" << L::orgChart;
        // Blank prompts are neither trimmed nor refused here.
        QTest::newRow("spaces are sent") << "brainstorm"
                                         << "   "
                                         << "   " << L::radial;
        QTest::newRow("unknown mode") << "other"
                                      << "Capitals"
                                      << "Capitals" << L::radial;
    }
    void request()
    {
        QFETCH(QString, mode);
        QFETCH(QString, prompt);
        QFETCH(QString, text);
        QFETCH(MindMap::Layout, layout);
        QCOMPARE(AIPromptModes::fullText(mode, prompt), text);
        // The layout is worked out from the full text, prefix included.
        QCOMPARE(AIPromptModes::layoutFor(text, mode), layout);
    }

    void modes()
    {
        QStringList ids;
        QStringList labels;
        QStringList symbols;
        for (const AIPromptModes::Mode &mode : AIPromptModes::modes()) {
            ids.append(mode.id);
            labels.append(mode.label);
            symbols.append(mode.symbol);
            // Each mode comes with exactly four examples.
            QCOMPARE(mode.examples.size(), 4);
        }
        QCOMPARE(ids, (QStringList { "brainstorm", "plan", "compare", "study", "swot" }));
        QCOMPARE(labels, (QStringList { "Brainstorm", "Project Plan", "Compare", "Study Guide", "SWOT Analysis" }));
        QCOMPARE(symbols, (QStringList { "lightbulb", "checklist", "arrow.left.arrow.right", "book", "chart.bar" }));
        QCOMPARE(AIPromptModes::placeholder("study"), QStringLiteral("e.g. Machine learning fundamentals"));
        // An unknown mode falls back to a generic placeholder and has no examples.
        QCOMPARE(AIPromptModes::placeholder("other"), QStringLiteral("e.g. Capitals of European countries"));
        QVERIFY(AIPromptModes::examples("other").isEmpty());
        QCOMPARE(AIPromptModes::examples("compare"),
            (QStringList { "React vs Vue vs Angular", "Coffee vs Tea vs Matcha", "Rent vs Buy a home",
                "SQL vs NoSQL databases" }));
    }
};

// No widgets are made, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(AIPromptModesTest)
#include "tst_AIPromptModes.moc"
