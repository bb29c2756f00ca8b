/*
 * Feeds byte strings to importMarkdown and checks the map it yields through the shared helpers:
 * mapOf gives the imported map, which every test checks is present; outline flattens its forest
 * into text such as "A(B, C); D", with roots split by "; " and children in parentheses; positions
 * lists each topic's place; and errorOf gives the import error. The table-driven tree test covers
 * titles, heading and bullet levels, line breaks, byte order marks and fenced code. The other
 * tests check the defaults an import starts from, grid placement, rejection of bytes that are not
 * UTF-8 with their line number, and a 50,000-topic outline.
 */
#include "ImportTestHelpers.h"
#include "interchange/MarkdownImport.h"

#include <QTest>

using namespace ImportTestHelpers;

class MarkdownImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the raw bytes, the map title expected and the outline expected; a map with no
    // first-level heading keeps the title "Imported from Markdown".
    void tree_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tree");

        // Empty input still imports without error, giving a map with the default title and no
        // topics.
        QTest::newRow("empty file") << QByteArray() << "Imported from Markdown"
                                    << "";
        // Paragraphs, a numbered item and a quote make no topics.
        QTest::newRow("only paragraphs") << QByteArray("Some text\n\n1. numbered\n> quote\n")
                                         << "Imported from Markdown"
                                         << "";
        QTest::newRow("first-level heading names the map") << QByteArray("# Plan\n") << "Plan"
                                                           << "";
        // A first-level heading renames the map instead of becoming a topic, and the last one read
        // sets the title: "B" replaces "A", leaving only x as a topic.
        QTest::newRow("later first-level heading wins") << QByteArray("# A\n## x\n# B\n") << "B"
                                                        << "x";
        QTest::newRow("hash without space is still a title") << QByteArray("#Word\n") << "Word"
                                                             << "";
        // An empty first-level heading sets the title to the empty string, while an empty deeper
        // heading in the next row makes a topic with an empty title, shown as ''.
        QTest::newRow("empty first-level heading") << QByteArray("#\n") << ""
                                                   << "";
        QTest::newRow("heading without text") << QByteArray("###\n") << "Imported from Markdown"
                                              << "''";
        // Second-level headings are roots and each further # goes one level deeper: B and C under
        // A, then D back at the root.
        QTest::newRow("headings nest by level") << QByteArray("# T\n## A\n### B\n### C\n## D\n") << "T"
                                                << "A(B, C); D";
        QTest::newRow("heading keeps bold marks") << QByteArray("## **A**\n") << "Imported from Markdown"
                                                  << "**A**";
        // A bullet at the margin is shallower than a second-level heading, so it does not go under
        // A and becomes a root of its own.
        QTest::newRow("bullet at the margin leaves a second-level heading")
            << QByteArray("## A\n- b\n") << "Imported from Markdown"
            << "A; b";
        // Two spaces of indent put a bullet on the level of a second-level heading, so b is A's
        // sibling, and c, two spaces deeper, is b's child.
        QTest::newRow("two-space bullet has a heading's level")
            << QByteArray("## A\n  - b\n    - c\n") << "Imported from Markdown"
            << "A; b(c)";
        QTest::newRow("indents 0, 2, 4 chain") << QByteArray("- a\n  - b\n    - c\n") << "Imported from Markdown"
                                               << "a(b(c))";
        // Indents round down to whole pairs of spaces: three spaces count as two, so b and c are
        // both a's children.
        QTest::newRow("3 spaces count as 2") << QByteArray("- a\n   - b\n  - c\n") << "Imported from Markdown"
                                             << "a(b, c)";
        QTest::newRow("1 space counts as none") << QByteArray("- a\n - b\n") << "Imported from Markdown"
                                                << "a; b";
        // A tab adds no depth, so b stays a root next to a, as with the single space in the row
        // above.
        QTest::newRow("tab indent counts as none") << QByteArray("- a\n\t- b\n") << "Imported from Markdown"
                                                   << "a; b";
        QTest::newRow("asterisk bullets") << QByteArray("* a\n  * b\n") << "Imported from Markdown"
                                          << "a(b)";
        // Double-asterisk marks are removed wherever they sit, inside a word too, while the
        // heading row above keeps them.
        QTest::newRow("bold marks removed")
            << QByteArray("- **Bold** rest\n- in**side**word\n") << "Imported from Markdown"
            << "Bold rest; insideword";
        // Each of these lines is skipped: a dash with no space after it, a lone dash, a lone
        // asterisk, a "+" bullet and a numbered item; only "- kept" makes a topic.
        QTest::newRow("skipped lines") << QByteArray("-word\n-\n*\n+ plus\n1. one\n- kept\n")
                                       << "Imported from Markdown"
                                       << "kept";
        // A bullet deeper than the heading above it becomes that heading's child however far it is
        // indented, six spaces here.
        QTest::newRow("deeper bullet after shallower heading")
            << QByteArray("## A\n      - b\n") << "Imported from Markdown"
            << "A(b)";
        // These byte sequences end lines just as a line feed does, giving the same tree as the
        // plain nesting row.
        QTest::newRow("CRLF and other line breaks")
            << QByteArray("# T\r\n## A\r\n### B\xe2\x80\xa8### C\x0b## D\xc2\x85") << "T"
            << "A(B, C); D";
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf# T\n- a\n") << "T"
                                         << "a";
        // Only the file's byte order mark goes; a U+FEFF after it is text, so no heading follows.
        QTest::newRow("byte order mark then U+FEFF")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf# T\n- a\n") << "Imported from Markdown"
            << "a";
        // Unicode space characters are trimmed like ASCII spaces, both before the heading marks
        // and after the text.
        QTest::newRow("unicode spaces trimmed") << QByteArray("\xe3\x80\x80## A\xc2\xa0\n") << "Imported from Markdown"
                                                << "A";
        // Code in fences holds lines that look like headings and bullets; they are code, not topics.
        QTest::newRow("fenced code is skipped")
            << QByteArray("# Real Title\n\n```c\n#include <stdio.h>\n- not a topic\n```\n- topic\n"
                          "~~~sh\n# a comment\n~~~\n## Section\n")
            << "Real Title"
            << "topic(Section)";
        // A fence left open runs to the end of the file, so the bullet and the first-level heading
        // after it are ignored and the title stays T.
        QTest::newRow("fence left open to the end") << QByteArray("# T\n- a\n```\n- b\n# not the title\n") << "T"
                                                    << "a";
        // A fence closes only with its own mark character and at least as many marks: ``` and ~~~~
        // leave the ```` fence open, ~~~ leaves the ~~~~ fence open and ~~~~~ closes it, so b and
        // d are code.
        QTest::newRow("four marks close only at four or more")
            << QByteArray("- a\n````md\n```\n- b\n~~~~\n```\n````\n- c\n~~~~\n~~~\n- d\n~~~~~\n- e\n")
            << "Imported from Markdown"
            << "a; c; e";
        // A fence indented under a bullet hides the bullet inside it; the bullet after the closing
        // fence is still a's child.
        QTest::newRow("indented fence under a bullet")
            << QByteArray("- a\n  ```\n  - b\n  ```\n  - c\n") << "Imported from Markdown"
            << "a(c)";
        // Backticks with another backtick later on the line, and a run of only two, open no fence,
        // so both bullets after them count; the first line is no bullet itself.
        QTest::newRow("backticks with a backtick after them open no fence")
            << QByteArray("```code``` - x\n- a\n``\n- b\n") << "Imported from Markdown"
            << "a; b";
        // A line with text after its backticks does not close the fence, so x stays hidden until
        // the bare ``` line.
        QTest::newRow("closing fence holds only its marks")
            << QByteArray("```\n``` not closed\n- x\n```\n- a\n") << "Imported from Markdown"
            << "a";
        // A fence inside a list item ends with the item, as CommonMark readers end it: a note
        // holding an unclosed fence hides none of the topics after its own.
        QTest::newRow("a fence ends with its list item")
            << QByteArray("- a\n  ```\n  - b\n- c\n  ~~~\n\n  # not the title\n- d\n") << "Imported from Markdown"
            << "a; c; d";
        // Text in the shape the Markdown export writes, where a note holds a fence it never
        // closes; every later topic must still be read, and the notes themselves are not kept.
        QTest::newRow("own export of notes with unclosed fences") << QByteArray(
            "# M\n\n- **T0**\n  - **T1**\n    code:\n    ```python\n    print(1)\n  - **T2**\n"
            "  - **T3**\n    ~~~\n  - **T4**\n") << "M"
                                                                  << "T0(T1, T2, T3, T4)";
        QTest::newRow("own export reads back")
            << QByteArray("# My Map\n\n- **Root**\n  Root notes\n  - **Child**\n    - **Grandchild**\n  - **Other**\n")
            << "My Map"
            << "Root(Child(Grandchild), Other)";
    }

    // Besides the title and outline, every row's map must pass shapeProblems and hold no notes, so
    // note lines such as "Root notes" in the last row are read past rather than kept.
    void tree()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, title);
        QFETCH(QString, tree);
        const auto map = mapOf(importMarkdown(text));
        QVERIFY(map);
        QCOMPARE(map->title, title);
        QCOMPARE(outline(*map), tree);
        QCOMPARE(shapeProblems(*map), QString());
        for (const Node &n : map->nodes)
            QVERIFY(n.notes.isEmpty());
    }

    // An import starts from a default map: one topic here and nothing else, manual layout, the
    // default canvas and hierarchical settings, and creation and update times no earlier than the
    // moment taken just before the import.
    void startsFromTheDefaultMap()
    {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const auto map = mapOf(importMarkdown("- a\n"));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 1);
        QVERIFY(map->edges.size() == 0 && map->relationships.isEmpty() && map->regions.isEmpty());
        QCOMPARE(map->layout, MindMap::Layout::manual);
        QCOMPARE(map->canvas, MindMap().canvas);
        QCOMPARE(map->hierarchical, HierarchicalConfig {});
        QVERIFY(map->createdAt >= before && map->updatedAt >= before);
    }

    void gridPlacement()
    {
        const auto map = mapOf(importMarkdown("- r1\n  - a\n  - b\n- r2\n  - c\n    - d\n"));
        QVERIFY(map);
        // Placement is a grid: x is 100 plus 200 per level of depth and y is 100 plus 100 for each
        // topic already placed at that depth, so d, the first at depth 2, lands at 500,100, while
        // c, the third at depth 1, lands at 300,300.
        QCOMPARE(positions(*map), QStringLiteral("r1@100,100 a@300,100 b@300,200 r2@100,200 c@300,300 d@500,100"));
    }

    // Each row's bytes are invalid UTF-8, and the error message must begin with the line holding
    // them, counted from 1.
    void notUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        QTest::newRow("latin-1") << QByteArray("# Caf\xe9\n") << "line 1:";
        QTest::newRow("on a later line") << QByteArray("- a\n- b\n- \xff\n") << "line 3:";
        QTest::newRow("truncated sequence") << QByteArray("- \xe2\x82") << "line 1:";
        QTest::newRow("overlong slash") << QByteArray("- \xc0\xaf") << "line 1:";
        QTest::newRow("encoded surrogate") << QByteArray("- \xed\xa0\x80") << "line 1:";
        QTest::newRow("above U+10FFFF") << QByteArray("- \xf4\x90\x80\x80") << "line 1:";
        // The length is passed because the bytes contain NULs, which would end a plain C string
        // early.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe#\0 \0T\0", 8) << "line 1:";
    }

    void notUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        const auto error = errorOf(importMarkdown(bytes));
        QVERIFY(error);
        QCOMPARE(error->kind, ImportError::Kind::invalidData);
        QVERIFY2(error->message.startsWith(line), qPrintable(error->message));
    }

    // Alternating lines give 25,000 roots with one child each; the last child is the 25,000th
    // topic at depth 1, so it sits at x 300 and y 100 × 24,999 + 100.
    void manyTopicsStayLinear()
    {
        QByteArray text;
        for (int i = 0; i < 50000; ++i)
            text += i % 2 ? "  - child\n" : "- root\n";
        const auto map = mapOf(importMarkdown(text));
        QVERIFY(map);
        QCOMPARE(map->nodes.size(), 50000);
        QCOMPARE(map->edges.size(), 25000);
        QCOMPARE(map->nodes.last().position, Point(300, 100.0 * 24999 + 100));
    }
};

QTEST_GUILESS_MAIN(MarkdownImportTest)
#include "tst_MarkdownImport.moc"
