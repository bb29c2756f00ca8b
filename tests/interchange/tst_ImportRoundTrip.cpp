#include "ImportTestHelpers.h"
#include "interchange/MarkdownExport.h"
#include "interchange/MarkdownImport.h"
#include "interchange/OPMLParser.h"
#include "interchange/OpmlExport.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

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

// Project(Goals(Scope(Detail)), Budget, Timeline, Risks), every topic holding the same note:
// notes at four depths.
MindMap projectWithNotes(const QString &notes)
{
    MindMap map { MindMap::Blank {} };
    map.title = QStringLiteral("Plan");
    for (const char *title : { "Project", "Goals", "Scope", "Detail", "Budget", "Timeline", "Risks" }) {
        Node node = Node::make(QString::fromLatin1(title), Point(0, 0));
        node.notes = notes;
        map.nodes.append(node);
    }
    for (auto [from, to] : { std::pair { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 0, 5 }, { 0, 6 } })
        map.edges.append(Edge::make(map.nodes.at(from).id, map.nodes.at(to).id));
    return map;
}

// The tree of topics as a CommonMark reader (Qt's, md4c) sees the Markdown export: a list
// item that begins in bold is a topic, nested by its list's level; everything else (the notes,
// lists and headings inside them) is not.
MindMap readAsCommonMark(const QString &markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectCommonMark);
    MindMap map { MindMap::Blank {} };
    QList<std::pair<int, QUuid>> open;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.textList())
            continue;
        QString title;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().fontWeight() < QFont::Bold)
                break;
            title += fragment.fragment().text();
        }
        if (title.isEmpty())
            continue;
        const int level = block.textList()->format().indent();
        const Node topic = Node::make(title, Point(0, 0));
        map.nodes.append(topic);
        while (!open.isEmpty() && open.last().first >= level)
            open.removeLast();
        if (!open.isEmpty())
            map.edges.append(Edge::make(open.last().second, topic.id));
        open.append({ level, topic.id });
    }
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

    // Every line of a note is indented under its topic, so CommonMark readers keep the note
    // inside its topic's list item and find the whole tree; our own import still reads the tree.
    void markdownNotesStayWithTheirTopics_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("ownImport");
        QTest::newRow("paragraphs") << QStringLiteral("First paragraph of the goals.\n\nSecond paragraph.") << true;
        QTest::newRow("numbered lines") << QStringLiteral("Steps:\n1. first\n\n2. second") << true;
        QTest::newRow("CR LF") << QStringLiteral("one\r\n\r\ntwo\r\nthree") << true;
        QTest::newRow("lone CR") << QStringLiteral("one\r\rtwo") << true;
        QTest::newRow("blank line first and last") << QStringLiteral("\nafter a blank line\n\n") << true;
        // Our import reads such lines as bullets and headings wherever they stand, as it always
        // has; CommonMark readers keep them inside the topic.
        QTest::newRow("bullets and a heading") << QStringLiteral("Intro\n- dash\n* star\n\n# heading\ntext") << false;
    }
    void markdownNotesStayWithTheirTopics()
    {
        QFETCH(QString, notes);
        QFETCH(bool, ownImport);
        const MindMap original = projectWithNotes(notes);
        const QString markdown = *exportMarkdown(original);
        QCOMPARE(outline(readAsCommonMark(markdown)), outline(original));
        if (!ownImport)
            return;
        const auto map = mapOf(importMarkdown(markdown.toUtf8()));
        QVERIFY(map);
        QCOMPARE(map->title, original.title);
        QCOMPARE(outline(*map), outline(original));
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

QTEST_MAIN(ImportRoundTripTest)
#include "tst_ImportRoundTrip.moc"
