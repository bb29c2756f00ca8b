#include "ImportTestHelpers.h"
#include "interchange/MarkdownExport.h"
#include "interchange/MarkdownImport.h"
#include "interchange/OPMLParser.h"
#include "interchange/OpmlExport.h"

#include <QTest>

using namespace ImportTestHelpers;

namespace {

// Root(A(a1 with notes), B) plus a second root, with titles that need escaping in XML.
MindMap sample()
{
    MindMap map { MindMap::Blank {} };
    map.title = QStringLiteral("Trip & <Plan>");
    Node root = Node::make(QStringLiteral("Root \"quoted\""), Point(0, 0));
    Node a = Node::make(QStringLiteral("A & B"), Point(0, 0));
    Node a1 = Node::make(QStringLiteral("a1"), Point(0, 0));
    a1.notes = QStringLiteral("line one\nline two");
    Node b = Node::make(QStringLiteral("B"), Point(0, 0));
    Node other = Node::make(QStringLiteral("Other"), Point(0, 0));
    for (const Node &n : { root, a, a1, b, other })
        map.nodes.append(n);
    map.edges.append(Edge::make(root.id, a.id));
    map.edges.append(Edge::make(a.id, a1.id));
    map.edges.append(Edge::make(root.id, b.id));
    return map;
}

} // namespace

// Our own OPML and Markdown exports read back as the same tree.
class ImportRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void opml()
    {
        const MindMap original = sample();
        const auto map = mapOf(importOPML(exportOPML(original)->toUtf8()));
        QVERIFY(map);
        QCOMPARE(outline(*map), outline(original));
        QCOMPARE(map->title, QStringLiteral("Imported from OPML"));
        QCOMPARE(map->nodes.at(2).notes, QStringLiteral("line one\nline two"));
    }

    void markdown()
    {
        const MindMap original = sample();
        const auto map = mapOf(importMarkdown(exportMarkdown(original)->toUtf8()));
        QVERIFY(map);
        QCOMPARE(map->title, original.title);
        QCOMPARE(outline(*map), outline(original));
        for (const Node &n : map->nodes)
            QVERIFY(n.notes.isEmpty());
    }

    // Past a hundred levels too, each level is indented two spaces more than its parent, so the
    // text reads back with every topic under its own parent.
    void deepChainReadsBackAsAChain_data()
    {
        QTest::addColumn<bool>("markdown");
        QTest::newRow("OPML") << false;
        QTest::newRow("Markdown") << true;
    }
    void deepChainReadsBackAsAChain()
    {
        QFETCH(bool, markdown);
        MindMap original { MindMap::Blank {} };
        for (int i = 0; i < 150; ++i) {
            original.nodes.append(Node::make(QString::number(i), Point(0, 0)));
            if (i > 0)
                original.edges.append(Edge::make(original.nodes.at(i - 1).id, original.nodes.at(i).id));
        }
        const auto map = mapOf(
            markdown ? importMarkdown(exportMarkdown(original)->toUtf8()) : importOPML(exportOPML(original)->toUtf8()));
        QVERIFY(map);
        QCOMPARE(map->edges.size(), 149);
        QCOMPARE(outline(*map), outline(original));
    }
};

QTEST_GUILESS_MAIN(ImportRoundTripTest)
#include "tst_ImportRoundTrip.moc"
