/*
 * Runs importOPML on XML documents and checks the map it yields through the shared helpers. Most
 * rows wrap outline elements in a fixed document via opml(). The tests cover how outline elements
 * and their text and _note attributes become topics and notes, which elements are passed over,
 * grid placement, a chain 200,000 outlines deep, and two real files read with readRealFile.
 */
#include "ImportTestHelpers.h"
#include "interchange/OPMLParser.h"

#include <QTest>

using namespace ImportTestHelpers;

namespace {
// Wraps body in an OPML 2.0 document whose head has a title; tree shows the map's title is
// "Imported from OPML" regardless of it.
QByteArray opml(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head><title>Doc title</title></head><body>" + body
        + "</body></opml>";
}
} // namespace

class OpmlImportTest : public QObject
{
    Q_OBJECT

private slots:
    void tree_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("tree");

        QTest::newRow("no outlines") << opml("") << "";
        QTest::newRow("two top-level outlines")
            << opml("<outline text=\"A\"><outline text=\"B\"/><outline text=\"C\"/></outline><outline text=\"D\"/>")
            << "A(B, C); D";
        // A missing text attribute gives "Untitled", while a present but empty one stays empty and
        // shows as nothing in the outline.
        QTest::newRow("missing text is Untitled") << opml("<outline/>") << "Untitled";
        QTest::newRow("empty text stays empty") << opml("<outline text=\"\"/>") << "";
        // Only an unprefixed, lower-case outline element makes a topic; an element failing that is
        // passed over, while outline children inside it still become topics at its level.
        QTest::newRow("upper-case element ignored")
            << opml("<OUTLINE text=\"X\"><outline text=\"A\"/></OUTLINE>") << "A";
        QTest::newRow("upper-case attribute ignored") << opml("<outline TEXT=\"X\"/>") << "Untitled";
        QTest::newRow("prefixed element ignored")
            << opml("<x:outline xmlns:x=\"urn:x\" text=\"X\"><outline text=\"A\"/></x:outline>") << "A";
        // An undeclared prefix does not stop the import: that element is skipped and the outline
        // after it still reads.
        QTest::newRow("undeclared prefix is not an error")
            << opml("<y:outline text=\"X\"/><outline text=\"A\"/>") << "A";
        // Outlines nested inside other elements still count as children of the nearest enclosing
        // outline.
        QTest::newRow("other elements between outlines")
            << opml("<outline text=\"A\"><foo><outline text=\"B\"/></foo></outline>") << "A(B)";
        QTest::newRow("entities and character references")
            << opml("<outline text=\"Tom &amp; Jerry &#x263A; &lt;x&gt;\"/>") << "Tom & Jerry \u263A <x>";
        QTest::newRow("attribute line breaks") << opml("<outline text=\"a&#10;b\"/>") << "a\nb";
        // A DOCTYPE with an internal entity declaration is read, and the entity is expanded inside
        // the attribute.
        QTest::newRow("internal entity") << QByteArray("<!DOCTYPE opml [<!ENTITY co \"Corvanta\">]>"
                                                       "\n"
                                                       "<opml><body><outline text=\"&co;\"/></body></opml>")
                                         << "Corvanta";
    }

    void tree()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, tree);
        const auto map = mapOf(importOPML(xml));
        QVERIFY(map);
        QCOMPARE(map->title, QStringLiteral("Imported from OPML"));
        QCOMPARE(outline(*map), tree);
        QCOMPARE(shapeProblems(*map), QString());
    }

    // The _note attribute becomes the topic's notes, with its character reference turned back into
    // a line break; a topic without the attribute has empty notes.
    void notes()
    {
        const auto map
            = mapOf(importOPML(opml("<outline text=\"A\" _note=\"first&#10;second\"/><outline text=\"B\"/>")));
        QVERIFY(map);
        QCOMPARE(map->nodes.at(0).notes, QStringLiteral("first\nsecond"));
        QCOMPARE(map->nodes.at(1).notes, QString());
    }

    // The grid matches the Markdown import: x grows by 200 per depth and y by 100 per topic
    // already at that depth, so E, the first at depth 2, sits at 500,100 and F, the third at depth
    // 1, at 300,300.
    void gridPlacement()
    {
        const auto map = mapOf(
            importOPML(opml("<outline text=\"A\"><outline text=\"B\"/><outline text=\"C\"><outline "
                            "text=\"E\"/></outline></outline><outline text=\"D\"><outline text=\"F\"/></outline>")));
        QVERIFY(map);
        QCOMPARE(positions(*map), QStringLiteral("A@100,100 B@300,100 C@300,200 E@500,100 D@100,200 F@300,300"));
    }

    // The whole chain must import: topic i is at depth i, so the last lands at x 200 × 199,999 +
    // 100 and y 100, and the last edge ends at it.
    void deepNesting()
    {
        const int depth = 200000;
        QByteArray xml = "<opml><body>";
        // One opening and one closing tag add 28 characters per level, so 40 per level leaves room
        // for the whole document.
        xml.reserve(depth * 40);
        for (int i = 0; i < depth; ++i)
            xml += "<outline text=\"n\">";
        for (int i = 0; i < depth; ++i)
            xml += "</outline>";
        xml += "</body></opml>";
        const auto map = mapOf(importOPML(xml));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), depth);
        QCOMPARE(map->edges.size(), depth - 1);
        QCOMPARE(map->nodes.last().position, Point(200.0 * (depth - 1) + 100, 100));
        QCOMPARE(map->edges.last().to, map->nodes.last().id);
    }

    void realFeedList()
    {
        const auto map = mapOf(importOPML(readRealFile("feedlist_en.opml")));
        QVERIFY(map);
        QCOMPARE(map->title, QStringLiteral("Imported from OPML"));
        QCOMPARE(map->nodes.size(), 26);
        // In a forest of 26 topics with 23 edges, three topics are roots; the outline ends with
        // the last two, each holding one child.
        QCOMPARE(map->edges.size(), 23);
        QCOMPARE(shapeProblems(*map), QString());
        QVERIFY(outline(*map).startsWith(
            "Example Feeds(News(Ars Technica, Slashdot, BBC, Science), Knowledge(Aeon, Quanta Magazine), "));
        QVERIFY(outline(*map).endsWith("; Unread(Read status); Important(Flag status)"));
        QCOMPARE(map->nodes.at(0).position, Point(100, 100));
        QCOMPARE(map->nodes.at(1).position, Point(300, 100)); // News
        QCOMPARE(map->nodes.at(2).position, Point(500, 100)); // Ars Technica
    }

    void realSubscriptions()
    {
        const auto map = mapOf(importOPML(readRealFile("mySubscriptions.opml")));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 10);
        QCOMPARE(map->edges.size(), 0);
        QCOMPARE(map->nodes.at(2).title, QStringLiteral("Neil Gaiman's Journal"));
        QCOMPARE(map->nodes.at(9).title, QStringLiteral("philhine.org.uk News & Updates"));
        // With no edges all ten outlines are roots in one column, so the tenth lands at y 100 + 9
        // × 100 = 1000.
        QCOMPARE(map->nodes.at(9).position, Point(100, 1000));
    }
};

QTEST_GUILESS_MAIN(OpmlImportTest)
#include "tst_OpmlImport.moc"
