/*
 * Pins the offline knowledge base's table and the trees MockProvider builds from it. One test
 * checks counts and rules across every entry, and another compares four rows word for word. The
 * remaining tables drive buildGenericTree, expandTopic and suggestChildren, comparing results in
 * treeText's bracketed form. By example, they show keyword matching: whole words beat letters
 * inside a word, two-word keys beat single words, earlier words win ties, and topics with no key
 * fall back to a fixed generic outline.
 */
#include "TreeText.h"
#include "ai/MockProvider.h"
#include "ai/OfflineKnowledgeBase.h"

#include <QSet>
#include <QTest>

// The offline generator's knowledge base: its shape, and the generic trees, expansions and
// suggestions built from it.
class OfflineKnowledgeBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void shape()
    {
        const QList<OfflineKnowledgeBase::Entry> &entries = OfflineKnowledgeBase::shared().entries();
        QCOMPARE(entries.size(), 118);
        QMap<qsizetype, int> lengths;
        qsizetype titles = 0;
        QSet<QString> keys;
        int withBlank = 0;
        for (const auto &e : entries) {
            // Keys must be stored lowercase, so lookups can lowercase the topic.
            QCOMPARE(e.key, e.key.toLower());
            // Duplicate keys fail, and the message names the repeated key.
            QVERIFY2(!keys.contains(e.key), qPrintable(e.key));
            keys.insert(e.key);
            // The bool adds 0 or 1, counting keys made of more than one word.
            withBlank += e.key.contains(QLatin1Char(' '));
            // Histogram of row lengths: maps a titles count to the number of rows with that count.
            ++lengths[e.titles.size()];
            titles += e.titles.size();
            // A row's titles are distinct only if the set and the list have the same size.
            QCOMPARE(QSet<QString>(e.titles.begin(), e.titles.end()).size(), e.titles.size());
            // Every title must be non-blank and at most 40 characters.
            for (const QString &t : e.titles)
                QVERIFY2(!t.trimmed().isEmpty() && t.size() <= 40, qPrintable(e.key));
        }
        QCOMPARE(titles, qsizetype(816));
        QCOMPARE(withBlank, 6);
        // The figures agree with each other: 72+21+21+2+2 is 118 rows, and 7·72+8·21+6·21+5·2+4·2
        // is 816 titles.
        const QMap<qsizetype, int> expected { { 7, 72 }, { 8, 21 }, { 6, 21 }, { 5, 2 }, { 4, 2 } };
        QCOMPARE(lengths, expected);
    }

    void rowsGivenInFull_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("business") << "business"
                                  << QStringList { "Strategy", "Operations", "Finance", "Marketing", "HR", "Technology",
                                         "Legal", "Growth" };
        // Titles read "country — capital" with an em dash, so they are built with fromUtf8.
        QTest::newRow("north america") << "north america"
                                       << QStringList { QString::fromUtf8("USA — Washington DC"),
                                              QString::fromUtf8("Canada — Ottawa"),
                                              QString::fromUtf8("Mexico — Mexico City"),
                                              QString::fromUtf8("Cuba — Havana") };
        QTest::newRow("coffee") << "coffee"
                                << QStringList { "Espresso", "Pour Over", "French Press", "Cold Brew", "Roasting",
                                       "Origins", "Latte Art" };
        QTest::newRow("architecture building")
            << "architecture building"
            << QStringList { "Residential", "Commercial", "Landscape", "Interior", "Sustainable", "Urban Planning" };
    }
    void rowsGivenInFull()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, titles);
        // titles() returns a pointer, null for a key it does not hold.
        const QStringList *found = OfflineKnowledgeBase::shared().titles(key);
        QVERIFY(found);
        QCOMPARE(*found, titles);
    }

    // Every keyword gives a sensible map: its branches, and a second level wherever a branch
    // is itself a keyword.
    void everyKeyGivesAMap()
    {
        for (const auto &e : OfflineKnowledgeBase::shared().entries()) {
            // No row is longer than 8 (see shape), so a count of 8 never cuts a row short and
            // every title must appear in order.
            const AITreeNode tree = MockProvider::buildGenericTree(e.key, 8, 2);
            QCOMPARE(tree.childList().size(), e.titles.size());
            for (qsizetype i = 0; i < e.titles.size(); ++i)
                QCOMPARE(tree.childList().at(i).title, e.titles.at(i));
        }
    }

    void genericTrees_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("tree");
        // Only branches that are themselves keys (Strategy, Finance, Marketing) get a second
        // level, cut to three titles; Operations and HR stay leaves.
        QTest::newRow("business") << "Business" << 5 << 2
                                  << "Business[Strategy[Vision,Goals,Analysis],Operations,Finance[Revenue,Expenses,"
                                     "Budgeting],Marketing[Digital Marketing,Brand Strategy,Content],HR]";
        QTest::newRow("business, depth 1")
            << "Business" << 5 << 1 << "Business[Strategy,Operations,Finance,Marketing,HR]";
        // "ai" inside "Campaign" picks the AI row, and its Data branch, a key itself, gets a
        // second level.
        QTest::newRow("ai inside words") << "Email Campaign" << 5 << 2
                                         << "Email Campaign[Machine Learning,Deep Learning,NLP,Computer Vision,"
                                            "Data[Collection,Storage,Processing]]";
        // The two-word key "interior design" wins over single-word matches.
        QTest::newRow("two words beat one") << "Interior Design Trends" << 5 << 2
                                            << "Interior Design Trends[Living Room,Bedroom,Kitchen,Bathroom,"
                                               "Color Palette]";
        QTest::newRow("south america") << "South America Travel" << 5 << 2
                                       << QString::fromUtf8("South America Travel[Brazil — Brasília,Argentina — "
                                                            "Buenos Aires,Chile — Santiago,Colombia — Bogotá,"
                                                            "Peru — Lima]");
        // The fallback outline has its own fixed second levels, here three, three, three, two and
        // two.
        QTest::newRow("no key") << "Quantum Widgets" << 5 << 2
                                << "Quantum Widgets[Overview[Definition,Background,Key Concepts],Components["
                                   "Element 1,Element 2,Element 3],Process[Step 1,Step 2,Step 3],Benefits["
                                   "Advantage 1,Advantage 2],Challenges[Challenge 1,Challenge 2]]";
        QTest::newRow("no key, 3 at depth 1")
            << "Quantum Widgets" << 3 << 1 << "Quantum Widgets[Overview,Components,Process]";
        // A count of zero gives an empty child list, not an error.
        QTest::newRow("count 0") << "Coffee" << 0 << 2 << "Coffee[]";
        // Ties: whole words beat letters inside a word, then the word met first wins.
        QTest::newRow("capitals over api") << "World Capitals" << 2 << 2
                                           << QString::fromUtf8("World Capitals[Europe[France — Paris,Germany — "
                                                                "Berlin,Italy — Rome],Asia[Japan — Tokyo,China — "
                                                                "Beijing,India — New Delhi]]");
        // Both words may match keys; "wedding" comes first and so wins.
        QTest::newRow("wedding before planning")
            << "Wedding Planning" << 3 << 1 << "Wedding Planning[Budget,Venue,Guest List]";
    }
    void genericTrees()
    {
        QFETCH(QString, topic);
        QFETCH(int, count);
        QFETCH(int, depth);
        QFETCH(QString, tree);
        QCOMPARE(treeText(MockProvider::buildGenericTree(topic, count, depth)), tree);
    }

    void noKeyCountOf20GivesAllEightRows()
    {
        const AITreeNode tree = MockProvider::buildGenericTree(QStringLiteral("Quantum Widgets"), 20, 2);
        // The fallback outline has eight branches, so 20 asks for more than exist and all eight
        // come back, ending with "Next Steps".
        QCOMPARE(tree.childList().size(), 8);
        QCOMPARE(tree.childList().last().title, QStringLiteral("Next Steps"));
        // An enormous count is also capped at the row length, eight for business.
        const AITreeNode huge = MockProvider::buildGenericTree(QStringLiteral("Business"), 1'000'000'000'000, 2);
        QCOMPARE(huge.childList().size(), 8);
    }

    void expansions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tree");
        // Expansion is not capped at five; all seven coffee titles appear.
        QTest::newRow("coffee: whole list")
            << "Coffee"
            << "Coffee[Espresso,Pour Over,French Press,Cold Brew,Roasting,Origins,Latte Art]";
        // The lookup ignores case, but the root keeps the title as given.
        QTest::newRow("any case") << "COFFEE"
                                  << "COFFEE[Espresso,Pour Over,French Press,Cold Brew,Roasting,Origins,Latte Art]";
        QTest::newRow("no key") << "Quantum"
                                << "Quantum[Overview,Key Concepts,Methods,Examples]";
    }
    void expansions()
    {
        QFETCH(QString, title);
        QFETCH(QString, tree);
        QCOMPARE(treeText(MockProvider::expandTopic(title)), tree);
    }

    void suggestions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("siblings");
        QTest::addColumn<QString>("tree");
        // Siblings are removed regardless of case ("espresso" removes Espresso), and the rest keep
        // their row order.
        QTest::newRow("coffee") << "Coffee" << QStringList { "espresso", "Cold Brew" }
                                << "Coffee[Pour Over,French Press,Roasting,Origins,Latte Art]";
        QTest::newRow("no key") << "Quantum" << QStringList { "details", "Tools" }
                                << "Quantum[Examples,Challenges,Resources,Timeline,Metrics]";
        // With no siblings, only the first five of coffee's seven titles are offered.
        QTest::newRow("at most five") << "Coffee" << QStringList()
                                      << "Coffee[Espresso,Pour Over,French Press,"
                                         "Cold Brew,Roasting]";
        // Every title of the plants row is already a sibling, so nothing is left to suggest.
        QTest::newRow("all taken") << "plants"
                                   << QStringList { "Photosynthesis", "roots", "LEAVES", "Flowers", "Seeds" }
                                   << "plants[]";
    }
    void suggestions()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, siblings);
        QFETCH(QString, tree);
        QCOMPARE(treeText(MockProvider::suggestChildren(title, siblings)), tree);
    }
};

QTEST_GUILESS_MAIN(OfflineKnowledgeBaseTest)
#include "tst_OfflineKnowledgeBase.moc"
