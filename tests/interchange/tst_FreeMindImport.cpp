/*
 * Tests importFreeMind on FreeMind and Freeplane XML: which elements become topics and edges, and
 * how titles and notes come from TEXT attributes and <richcontent> pages. It also checks where
 * topics are placed, and that very deep input, very wide input and two real files import in full.
 * Each case unwraps the result with mapOf and compares it through outline(), positions() or
 * shapeProblems() from ImportTestHelpers.
 */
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

        // A map with no node elements still imports, giving an empty outline.
        QTest::newRow("no nodes") << QByteArray("<map version=\"1.0.1\"/>") << "";
        QTest::newRow("centre with two children")
            << QByteArray("<map><node TEXT=\"C\"><node TEXT=\"A\"/><node TEXT=\"B\"/></node></map>") << "C(A, B)";
        QTest::newRow("text in a NODE rich content is the title") << QByteArray(
            "<map><node><richcontent TYPE=\"NODE\"><html><body><p>Rich</p></body></html></richcontent>"
            "\n"
            "<node TEXT=\"x\"/></node></map>") << "Rich(x)";
        // An icon or other child element gives no title, so the topic falls back to "Untitled".
        QTest::newRow("no text attribute, no rich content: Untitled")
            << QByteArray("<map><node><icon BUILTIN=\"bee\"/><node TEXT=\"x\"/></node></map>") << "Untitled(x)";
        // Attribute names are matched case-sensitively; only upper-case TEXT gives a title.
        QTest::newRow("lower-case text attribute ignored") << QByteArray("<map><node text=\"x\"/></map>") << "Untitled";
        QTest::newRow("LOCALIZED_TEXT is no title")
            << QByteArray("<map><node LOCALIZED_TEXT=\"new_node\"/></map>") << "Untitled";
        // Style nodes inside a hook, icons and arrow links add no topics; only the nested node
        // becomes a child.
        QTest::newRow("style nodes are not nodes") << QByteArray(
            "<map><node TEXT=\"R\"><hook><map_styles><stylenode LOCALIZED_TEXT=\"default\"/>"
            "\n"
            "</map_styles></hook><icon BUILTIN=\"bee\"/><arrowlink DESTINATION=\"ID_1\"/><node "
            "TEXT=\"c\"/></node></map>") << "R(c)";
        // The TEXT value is an escaped HTML document. Its head and title are dropped and its
        // markup is stripped. The doubly escaped ampersand ends up as one "&", and the paragraphs
        // are separated by a line break.
        QTest::newRow("HTML text becomes plain text")
            << QByteArray("<map><node "
                          "TEXT=\"&lt;html&gt;&lt;head&gt;&lt;title&gt;t&lt;/title&gt;&lt;/"
                          "head&gt;&lt;body&gt;&lt;p&gt;&lt;b&gt;Big&lt;/b&gt; &amp;amp; "
                          "bold&lt;/p&gt;&lt;p&gt;&amp;#12391;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;\"/></map>")
            << "Big & bold\n\u3067";
        // Angle brackets in a TEXT value that is not an HTML document are kept as written.
        QTest::newRow("text that only looks like HTML stays")
            << QByteArray("<map><node TEXT=\"a &lt;b&gt; c\"/></map>") << "a <b> c";
        // The root element's name is not checked, and node elements are found at any depth below
        // it.
        QTest::newRow("any root element") << QByteArray("<svg><g><node TEXT=\"A\"/></g></svg>") << "A";
        QTest::newRow("OPML document has no nodes")
            << QByteArray("<opml><body><outline text=\"A\"/></body></opml>") << "";
        // The node inside the page becomes a child, and the page text on both sides of it joins
        // into one title.
        QTest::newRow("a node inside a page keeps its subtree")
            << QByteArray("<map><node><richcontent TYPE=\"NODE\"><p>a</p><node TEXT=\"in\"><node TEXT=\"deeper\"/>"
                          "</node><p>b</p></richcontent><node TEXT=\"after\"/></node></map>")
            << "a\nb(in(deeper), after)";
        QTest::newRow("nodes inside other elements are topics") << QByteArray(
            "<map><node TEXT=\"R\"><x><richcontent TYPE=\"NODE\"><node TEXT=\"c\"/></richcontent></x>"
            "</node></map>") << "R(c)";
        // Topics without a parent become separate roots, joined by "; " in the outline.
        QTest::newRow("two free roots") << QByteArray("<map><node TEXT=\"A\"/><node TEXT=\"B\"/></map>") << "A; B";
    }

    void tree()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, tree);
        // Every case must import, keep the fixed map title and contain only plain topics and
        // edges. It must also produce no notes, since no case here has a NOTE page.
        const auto map = mapOf(importFreeMind(xml));
        QVERIFY(map);
        QCOMPARE(map->title, QStringLiteral("Imported from FreeMind"));
        QCOMPARE(outline(*map), tree);
        QCOMPARE(shapeProblems(*map), QString());
        for (const Node &n : map->nodes)
            QVERIFY(n.notes.isEmpty());
    }

    // Titles and notes from <richcontent>: the TEXT attribute first, else the NODE page's plain
    // text, else "Untitled"; notes from the NOTE page, else empty.
    void richContent_data()
    {
        QTest::addColumn<QByteArray>("nodes");
        QTest::addColumn<QString>("texts"); // title|notes per topic, in topic order

        // Wraps a page body in an indented HTML document, so every case also exercises how
        // whitespace around the body is handled.
        const auto rich = [](const char *type, const QByteArray &body) {
            return QByteArray("<richcontent TYPE=\"") + type + "\">\n<html>\n  <head>\n\n  </head>\n  <body>\n" + body
                + "\n  </body>\n</html>\n</richcontent>";
        };
        // The indentation and line breaks inside the paragraph collapse, leaving "In node core"
        // with no leading or trailing space.
        QTest::newRow("title from NODE") << "<node>" + rich("NODE", "<p>\n      In <b>node core</b>\n    </p>")
                + "</node>"
                                         << "In node core|";
        QTest::newRow("TEXT wins over NODE") << "<node TEXT=\"attr\">" + rich("NODE", "<p>page</p>") + "</node>"
                                             << "attr|";
        // An empty TEXT attribute gives an empty title, not the page text and not "Untitled".
        QTest::newRow("empty TEXT still wins") << "<node TEXT=\"\">" + rich("NODE", "<p>page</p>") + "</node>"
                                               << "|";
        // A list item starts a new line, and the space and non-breaking space around "Basic"
        // collapse into one space.
        QTest::newRow("notes from NOTE") << "<node TEXT=\"t\">"
                + rich("NOTE", "<p><b>See</b></p><ul><li><i>Help &gt; </i>&#160;Basic</li></ul>") + "</node>"
                                         << "t|See\nHelp > Basic";
        // Each br gives a line break, so two of them leave an empty line, while a run of
        // non-breaking spaces becomes one space.
        QTest::newRow("title and notes from pages")
            << "<node>" + rich("NOTE", "<p>n</p>") + rich("NODE", "<p>a<br/><br/>b&#160;&#160;c</p>") + "</node>"
            << "a\n\nb c|n";
        QTest::newRow("DETAILS is neither") << "<node>" + rich("DETAILS", "<p>d</p>") + "</node>"
                                            << "Untitled|";
        QTest::newRow("first NODE page counts") << "<node>" + rich("NODE", "one") + rich("NODE", "two") + "</node>"
                                                << "one|";
        // Topic order is parent first, then child, even though the parent's pages come after the
        // child.
        QTest::newRow("page after the children still belongs to its node")
            << "<node><node TEXT=\"c\"/>" + rich("NODE", "late") + rich("NOTE", "n") + "</node>"
            << "late|n; c|";
        // An image gives no text, yet the page still makes the title empty rather than "Untitled".
        QTest::newRow("image-only page gives an empty title")
            << "<node>" + rich("NODE", "<img src=\"x.png\"/>") + "</node>"
            << "|";
        // The nested node's own text is left out of the note, which keeps only "n".
        QTest::newRow("a node inside a page is a topic, its text no part of the page")
            << "<node TEXT=\"a\">" + rich("NOTE", "<node TEXT=\"x\">x text</node>n") + "</node>"
            << "a|n; x|";
        // Pages inside a hook, or inside any element between them and the node, are not the node's
        // own, so it stays "Untitled"; contrast this with nested node elements, which still become
        // topics.
        QTest::newRow("only the node's own pages count")
            << QByteArray("<node><hook><stylenode><richcontent TYPE=\"NOTE\">style</richcontent></stylenode></hook>"
                          "<x><richcontent TYPE=\"NODE\">deep</richcontent></x></node>")
            << "Untitled|";
        // The nested page is skipped, and the node's own page after it gives the title.
        QTest::newRow("a node's own page after a nested one")
            << "<node><x>" + rich("NODE", "deep") + "</x>" + rich("NODE", "own") + "</node>"
            << "own|";
        // The inner node takes the inner NOTE page, while the outer title joins the paragraphs on
        // either side of it.
        QTest::newRow("a page inside a node inside a page belongs to the inner node")
            << "<node>" + rich("NODE", "<p>a</p><node>" + rich("NOTE", "inner") + "</node><p>b</p>") + "</node>"
            << "a\nb|; Untitled|inner";
        // A page that sits before any node is dropped.
        QTest::newRow("page outside any node belongs to none") << rich("NOTE", "x") + "<node TEXT=\"a\"/>"
                                                               << "a|";
        // CDATA text is taken as written and entity references are resolved, both within the same
        // title.
        QTest::newRow("character data of any kind")
            << "<node>" + rich("NODE", "<p><![CDATA[a<b]]> &amp; c</p>") + "</node>"
            << "a<b & c|";
    }
    void richContent()
    {
        QFETCH(QByteArray, nodes);
        QFETCH(QString, texts);
        // Each case's node markup is wrapped in a map with a Freeplane version attribute; found
        // then lists "title|notes" for each topic in topic order.
        const auto map = mapOf(importFreeMind("<map version=\"freeplane 1.5.9\">" + nodes + "</map>"));
        QVERIFY(map);
        QStringList found;
        for (const Node &n : map->nodes)
            found << n.title + u'|' + n.notes;
        QCOMPARE(found.join(QStringLiteral("; ")), texts);
        QCOMPARE(shapeProblems(*map), QString());
    }

    void gridPlacement()
    {
        const auto map = mapOf(importFreeMind("<map><node TEXT=\"C\"><node TEXT=\"A\"><node TEXT=\"a1\"/></node><node "
                                              "TEXT=\"B\"><node TEXT=\"b1\"/></node></node></map>"));
        QVERIFY(map);
        // Columns are 200 apart and rows 100 apart, both starting at 100. A first child shares its
        // parent's row and each later child starts a new row, so B and b1 sit on the second row.
        QCOMPARE(positions(*map), QStringLiteral("C@100,100 A@300,100 a1@500,100 B@300,200 b1@500,200"));
    }

    void deepNesting()
    {
        const int depth = 200000;
        QByteArray xml = "<map>";
        // About 30 bytes per level covers each opening and closing tag pair, so the buffer does
        // not need to grow while it is built.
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
        // The deepest topic is at depth 199,999 on the first row, so its x is 200 × 199,999 + 100.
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
        // One root, 1,000 groups and 99,000 leaves give 100,001 topics, and all of them form one
        // tree, so there is one edge fewer.
        QCOMPARE(map->nodes.size(), 100001);
        QCOMPARE(map->edges.size(), 100000);
        // The last leaf is at depth 2, so x is 500. Each group's first leaf shares the group's
        // row, so the 99,000 leaves take 99,000 rows and the last leaf is on row 98,999.
        QCOMPARE(map->nodes.last().position, Point(500, 100.0 * (99000 - 1) + 100));
    }

    void realFunctionsMap()
    {
        const auto map = mapOf(importFreeMind(readRealFile("freeplaneFunctions.mm")));
        QVERIFY(map);
        // One edge fewer than topics, as for a single tree.
        QCOMPARE(map->nodes.size(), 75);
        QCOMPARE(map->edges.size(), 74);
        QCOMPARE(shapeProblems(*map), QString());
        QCOMPARE(map->nodes.at(0).title, QStringLiteral("Freeplane 1.2\nFunctions"));
        QCOMPARE(map->nodes.at(0).position, Point(100, 100));
        QCOMPARE(map->nodes.at(5).title, QStringLiteral("External arrow-link (one), and:"));
        // 23 topics keep their text in a <richcontent TYPE="NODE"> page, and 37 have notes.
        qsizetype untitled = 0;
        qsizetype noted = 0;
        for (const Node &n : map->nodes) {
            untitled += n.title == u"Untitled";
            noted += !n.notes.isEmpty();
            // Every title and note must come out with no markup left in it.
            QVERIFY2(!n.title.contains(u'<') && !n.notes.contains(u'<'), qPrintable(n.title + n.notes));
        }
        // No topic falls back to "Untitled", so each of the 23 page-titled topics got its text.
        QCOMPARE(untitled, 0);
        QCOMPARE(noted, 37);
        QCOMPARE(map->nodes.at(1).title, QStringLiteral("In node core"));
        QCOMPARE(map->nodes.at(1).notes, QStringLiteral("See\nHelp > Tutorial Basic map"));
        QCOMPARE(map->nodes.at(2).title, QStringLiteral("Text with in-line hyperlink(s), and:"));
        QCOMPARE(map->nodes.at(0).notes,
            QStringLiteral("Hover with the cursor over the different texts to unhide links to Tutorial and "
                           "Documentation.\nN.B. This is text is a Note text..\nTo switch lthe Note panel on/off:\n"
                           "View > Notes > Displaly note panel."));
        // The floating node stays attached as a child of its free-positioned parent in the
        // outline.
        QVERIFY(outline(*map).contains("Free positionable node(Floating node)"));
    }

    void realJapaneseMap()
    {
        const auto map = mapOf(importFreeMind(readRealFile("freeplaneApplications_ja.mm")));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 41);
        QCOMPARE(map->edges.size(), 40);
        // The first title keeps a line break between its two paragraphs.
        QCOMPARE(map->nodes.at(0).title, QStringLiteral("Freeplane \u3067\nGetting Things Done"));
        QCOMPARE(map->nodes.at(1).title, QStringLiteral("\u5c0f\u3055\u306a\u52b4\u529b\u3067"));
        for (const Node &n : map->nodes)
            QVERIFY2(!n.title.contains(u'<'), qPrintable(n.title));
    }
};

QTEST_GUILESS_MAIN(FreeMindImportTest)
#include "tst_FreeMindImport.moc"
