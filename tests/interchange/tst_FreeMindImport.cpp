#include "ImportTestHelpers.h"
#include "interchange/FreeMindParser.h"

#include <QTest>

using namespace ImportTestHelpers;

class FreeMindImportTest : public QObject
{
    Q_OBJECT

private slots:
    void tree_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("tree");

        QTest::newRow("no nodes") << QByteArray("<map version=\"1.0.1\"/>") << "";
        QTest::newRow("centre with two children")
            << QByteArray("<map><node TEXT=\"C\"><node TEXT=\"A\"/><node TEXT=\"B\"/></node></map>") << "C(A, B)";
        QTest::newRow("text in a child element is Untitled") << QByteArray(
            "<map><node><richcontent TYPE=\"NODE\"><html><body><p>Rich</p></body></html></richcontent>"
            "\n"
            "<node TEXT=\"x\"/></node></map>") << "Untitled(x)";
        QTest::newRow("lower-case text attribute ignored") << QByteArray("<map><node text=\"x\"/></map>") << "Untitled";
        QTest::newRow("LOCALIZED_TEXT is no title")
            << QByteArray("<map><node LOCALIZED_TEXT=\"new_node\"/></map>") << "Untitled";
        QTest::newRow("style nodes are not nodes") << QByteArray(
            "<map><node TEXT=\"R\"><hook><map_styles><stylenode LOCALIZED_TEXT=\"default\"/>"
            "\n"
            "</map_styles></hook><icon BUILTIN=\"bee\"/><arrowlink DESTINATION=\"ID_1\"/><node "
            "TEXT=\"c\"/></node></map>") << "R(c)";
        QTest::newRow("HTML text becomes plain text")
            << QByteArray("<map><node "
                          "TEXT=\"&lt;html&gt;&lt;head&gt;&lt;title&gt;t&lt;/title&gt;&lt;/"
                          "head&gt;&lt;body&gt;&lt;p&gt;&lt;b&gt;Big&lt;/b&gt; &amp;amp; "
                          "bold&lt;/p&gt;&lt;p&gt;&amp;#12391;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;\"/></map>")
            << "Big & bold\n\u3067";
        QTest::newRow("text that only looks like HTML stays")
            << QByteArray("<map><node TEXT=\"a &lt;b&gt; c\"/></map>") << "a <b> c";
        QTest::newRow("two free roots") << QByteArray("<map><node TEXT=\"A\"/><node TEXT=\"B\"/></map>") << "A; B";
    }

    void tree()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, tree);
        const auto map = mapOf(importFreeMind(xml));
        QVERIFY(map);
        QCOMPARE(map->title, QStringLiteral("Imported from FreeMind"));
        QCOMPARE(outline(*map), tree);
        QCOMPARE(shapeProblems(*map), QString());
        for (const Node &n : map->nodes)
            QVERIFY(n.notes.isEmpty());
    }

    void gridPlacement()
    {
        const auto map = mapOf(importFreeMind("<map><node TEXT=\"C\"><node TEXT=\"A\"><node TEXT=\"a1\"/></node><node "
                                              "TEXT=\"B\"><node TEXT=\"b1\"/></node></node></map>"));
        QVERIFY(map);
        QCOMPARE(positions(*map), QStringLiteral("C@100,100 A@300,100 a1@500,100 B@300,200 b1@500,200"));
    }

    void deepNesting()
    {
        const int depth = 200000;
        QByteArray xml = "<map>";
        xml.reserve(depth * 30);
        for (int i = 0; i < depth; ++i)
            xml += "<node TEXT=\"n\">";
        for (int i = 0; i < depth; ++i)
            xml += "</node>";
        xml += "</map>";
        const auto map = mapOf(importFreeMind(xml));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), depth);
        QCOMPARE(map->edges.size(), depth - 1);
        QCOMPARE(map->nodes.last().position, Point(200.0 * (depth - 1) + 100, 100));
    }

    // A wide, shallow map of 100,000 topics: the shape a quadratic step would choke on.
    void hundredThousandTopics()
    {
        QByteArray xml = "<map><node TEXT=\"root\">";
        for (int i = 0; i < 1000; ++i) {
            xml += "<node TEXT=\"g\">";
            for (int k = 0; k < 99; ++k)
                xml += "<node TEXT=\"leaf\"/>";
            xml += "</node>";
        }
        xml += "</node></map>";
        const auto map = mapOf(importFreeMind(xml));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 100001);
        QCOMPARE(map->edges.size(), 100000);
        QCOMPARE(map->nodes.last().position, Point(500, 100.0 * (99000 - 1) + 100));
    }

    void realFunctionsMap()
    {
        const auto map = mapOf(importFreeMind(readRealFile("freeplaneFunctions.mm")));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 75);
        QCOMPARE(map->edges.size(), 74);
        QCOMPARE(shapeProblems(*map), QString());
        QCOMPARE(map->nodes.at(0).title, QStringLiteral("Freeplane 1.2\nFunctions"));
        QCOMPARE(map->nodes.at(0).position, Point(100, 100));
        QCOMPARE(map->nodes.at(5).title, QStringLiteral("External arrow-link (one), and:"));
        qsizetype untitled = 0;
        for (const Node &n : map->nodes)
            untitled += n.title == u"Untitled";
        QCOMPARE(untitled, 23); // topics whose text is a <richcontent> element
        QVERIFY(outline(*map).contains("Free positionable node(Floating node)"));
    }

    void realJapaneseMap()
    {
        const auto map = mapOf(importFreeMind(readRealFile("freeplaneApplications_ja.mm")));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 41);
        QCOMPARE(map->edges.size(), 40);
        QCOMPARE(map->nodes.at(0).title, QStringLiteral("Freeplane \u3067\nGetting Things Done"));
        QCOMPARE(map->nodes.at(1).title, QStringLiteral("\u5c0f\u3055\u306a\u52b4\u529b\u3067"));
        for (const Node &n : map->nodes)
            QVERIFY2(!n.title.contains(u'<'), qPrintable(n.title));
    }
};

QTEST_GUILESS_MAIN(FreeMindImportTest)
#include "tst_FreeMindImport.moc"
