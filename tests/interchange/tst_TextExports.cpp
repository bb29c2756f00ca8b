/*
 * Checks the OPML and Markdown text exports and the outline walk they share, plus the SVG export
 * where the XML character rules apply. Maps come from buildMap, which takes titles, notes and
 * edges written as "0>1", or from chain; both fix the creation date so documents compare exactly,
 * and opmlBody cuts out the outline lines. The walk writes roots, the topics no edge points at, in
 * topic order and children in edge order, each topic at most once per visited set. The tests cover
 * escaping, note lines, characters XML cannot hold, deep nesting and the size bound that stops
 * very deep outlines.
 */
#include "interchange/MarkdownExport.h"
#include "interchange/OpmlExport.h"
#include "interchange/OutlineWalk.h"
#include "interchange/SvgExport.h"
#include "model/MindMap.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {

// A fixed UTC creation time so OPML's dateCreated can be compared as text.
const QDateTime fixedDate(QDate(2025, 3, 1), QTime(9, 30, 0), Qt::UTC);

// A map of topics titled by `titles` (notes by index from `notes`) and tree edges written as
// "0>1 1>2": an index without a topic stands for an id that names no topic.
MindMap buildMap(const QStringList &titles, const QStringList &notes, const QString &edges)
{
    MindMap map { MindMap::Blank {} };
    map.title = QStringLiteral("T");
    map.createdAt = fixedDate;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        Node node = Node::make(titles.at(i), Point(0, 0));
        // value(i) gives an empty string past the end of the list, so notes may be shorter than
        // titles or empty.
        node.notes = notes.value(i);
        map.nodes.append(node);
    }
    // An index beyond the topics gets a fresh random id, which matches no topic, so that edge end
    // dangles.
    const auto idOf = [&](int i) { return i < map.nodes.size() ? map.nodes.at(i).id : QUuid::createUuid(); };
    for (const QString &pair : edges.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = pair.split(u'>');
        map.edges.append(Edge::make(idOf(ends.at(0).toInt()), idOf(ends.at(1).toInt())));
    }
    return map;
}

QString opmlBody(const QString &opml)
{
    const QString open = QStringLiteral("<body>\n");
    // Starts right after "<body>\n" and stops before the last "  </body>", leaving only the
    // outline lines; an empty map gives the empty string.
    const qsizetype start = opml.indexOf(open) + open.size();
    return opml.mid(start, opml.lastIndexOf(QStringLiteral("  </body>")) - start);
}

MindMap chain(int length)
{
    // A single chain of the given length with every topic at 0,0, so each topic is the only child
    // of the one before and its depth equals its index.
    MindMap map { MindMap::Blank {} };
    map.createdAt = fixedDate;
    map.nodes.reserve(length);
    map.edges.reserve(length);
    for (int i = 0; i < length; ++i) {
        map.nodes.append(Node::make(QString::number(i), Point(0, 0)));
        if (i > 0)
            map.edges.append(Edge::make(map.nodes.at(i - 1).id, map.nodes.at(i).id));
    }
    return map;
}

} // namespace

class TextExportsTest : public QObject
{
    Q_OBJECT

private slots:
    void completeDocuments()
    {
        // The map title is escaped in OPML but written as is in the Markdown heading; a note
        // becomes _note in OPML and an indented line under its bullet in Markdown, and a topic
        // with children gets open and close tags instead of a self-closing one.
        MindMap map = buildMap({ "A", "B" }, { "", "n" }, "0>1");
        map.title = QStringLiteral("R&D \"Plans\" <'x'>");
        QCOMPARE(*exportOPML(map),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<opml version=\"2.0\">\n"
                           "  <head>\n"
                           "    <title>R&amp;D &quot;Plans&quot; &lt;&apos;x&apos;&gt;</title>\n"
                           "    <dateCreated>2025-03-01T09:30:00Z</dateCreated>\n"
                           "  </head>\n"
                           "  <body>\n"
                           "    <outline text=\"A\">\n"
                           "      <outline text=\"B\" _note=\"n\" />\n"
                           "    </outline>\n"
                           "  </body>\n"
                           "</opml>"));
        QCOMPARE(*exportMarkdown(map), QStringLiteral("# R&D \"Plans\" <'x'>\n\n- **A**\n  - **B**\n    n\n"));
    }

    void emptyMap()
    {
        // An empty map still writes the head and an empty body in OPML, and only the title heading
        // and a blank line in Markdown.
        const MindMap map = buildMap({}, {}, "");
        QCOMPARE(opmlBody(*exportOPML(map)), QString());
        QVERIFY(exportOPML(map)->endsWith(QStringLiteral("</head>\n  <body>\n  </body>\n</opml>")));
        QCOMPARE(*exportMarkdown(map), QStringLiteral("# T\n\n"));
    }

    void creationDateIsWrittenInUtcWithoutFraction()
    {
        MindMap map = buildMap({}, {}, "");
        // 23:59:58.750 at one hour ahead of UTC is written as 22:59:58Z: converted to UTC with the
        // milliseconds dropped.
        map.createdAt = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 750), Qt::OffsetFromUTC, 3600);
        QVERIFY(exportOPML(map)->contains(QStringLiteral("<dateCreated>2024-12-31T22:59:58Z</dateCreated>")));
    }

    void walk_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("edges");
        QTest::addColumn<QString>("opml");
        QTest::addColumn<QString>("markdown");

        // Children follow edge order, not topic order: 0>2 comes first, so B precedes A under R.
        QTest::newRow("roots in topic order, children in edge order")
            << QStringList { "R", "A", "B", "S" } << "0>2 0>1"
            << "    <outline text=\"R\">\n      <outline text=\"B\" />\n      <outline text=\"A\" />\n"
               "    </outline>\n    <outline text=\"S\" />\n"
            << "- **R**\n  - **B**\n  - **A**\n- **S**\n";
        // C has two parents and is written only under P, reached first; Q still has an edge out,
        // so OPML gives it open and close tags with nothing between, while Markdown writes a plain
        // bullet.
        QTest::newRow("several parents: written under the first, the other keeps empty tags")
            << QStringList { "P", "Q", "C" } << "0>2 1>2"
            << "    <outline text=\"P\">\n      <outline text=\"C\" />\n    </outline>\n"
               "    <outline text=\"Q\">\n    </outline>\n"
            << "- **P**\n  - **C**\n- **Q**\n";
        // The walk does not write A again when B's edge leads back to it; B keeps open and close
        // tags because that edge exists.
        QTest::newRow("cycle below a root stops at the topic met again")
            << QStringList { "R", "A", "B" } << "0>1 1>2 2>1"
            << "    <outline text=\"R\">\n      <outline text=\"A\">\n        <outline text=\"B\">\n"
               "        </outline>\n      </outline>\n    </outline>\n"
            << "- **R**\n  - **A**\n    - **B**\n";
        QTest::newRow("self-loop") << QStringList { "R", "A" } << "0>1 1>1"
                                   << "    <outline text=\"R\">\n      <outline text=\"A\">\n      </outline>\n"
                                      "    </outline>\n"
                                   << "- **R**\n  - **A**\n";
        // A and B both have an incoming edge, so neither is a root, and no root reaches them: only
        // R is written.
        QTest::newRow("topics only on a cycle are missing") << QStringList { "R", "A", "B" } << "1>2 2>1"
                                                            << "    <outline text=\"R\" />\n"
                                                            << "- **R**\n";
        // An edge to an unknown id adds no child, so R is self-closing; X has an incoming edge,
        // even from an unknown id, so it is no root and is left out.
        QTest::newRow("dangling edges: unknown target ignored, child of an unknown source no root")
            << QStringList { "R", "X" } << "0>9 9>1"
            << "    <outline text=\"R\" />\n"
            << "- **R**\n";
    }

    void walk()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, edges);
        QFETCH(QString, opml);
        QFETCH(QString, markdown);
        const MindMap map = buildMap(titles, {}, edges);
        QCOMPARE(opmlBody(*exportOPML(map)), opml);
        QCOMPARE(*exportMarkdown(map), QStringLiteral("# T\n\n") + markdown);
    }

    void rootNodesAreTopicsNoEdgePointsAt()
    {
        // B and D have incoming edges, D's from an id naming no topic, so only A and C are roots,
        // in topic order.
        const MindMap map = buildMap({ "A", "B", "C", "D" }, {}, "2>1 9>3");
        const QList<Node> roots = rootNodes(map);
        QCOMPARE(roots.size(), 2);
        QCOMPARE(roots.at(0).title, QStringLiteral("A"));
        QCOMPARE(roots.at(1).title, QStringLiteral("C"));
    }

    void multiLineNotes()
    {
        // OPML writes the note's line feed, carriage return and tab as character references so
        // they survive as an attribute value; Markdown keeps them raw and starts every line at
        // four spaces.
        const MindMap map = buildMap({ "A", "B" }, { "", "one\ntwo\r\n\tthree" }, "0>1");
        QCOMPARE(opmlBody(*exportOPML(map)),
            QStringLiteral("    <outline text=\"A\">\n"
                           "      <outline text=\"B\" _note=\"one&#10;two&#13;&#10;&#9;three\" />\n"
                           "    </outline>\n"));
        QCOMPARE(*exportMarkdown(map), QStringLiteral("# T\n\n- **A**\n  - **B**\n    one\n    two\r\n    \tthree\n"));
    }

    // Every line of a note starts at the note's indent; an empty line stays empty, and every
    // line break stays as the note has it. A one-line note is written as it always was.
    void markdownNoteLines_data()
    {
        // B sits at depth 1, so its note lines start at four spaces; a note ending in a line feed
        // gains an empty last line, and only \n, \r\n and \r count as line breaks.
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("written");
        QTest::newRow("one line") << QStringLiteral(" one line, spaces kept ")
                                  << QStringLiteral("     one line, spaces kept \n");
        QTest::newRow("one line with a list mark") << QStringLiteral("- x") << QStringLiteral("    - x\n");
        QTest::newRow("paragraphs") << QStringLiteral("a\n\nb") << QStringLiteral("    a\n\n    b\n");
        QTest::newRow("CR LF and lone CR")
            << QStringLiteral("a\r\n\r\nb\rc") << QStringLiteral("    a\r\n\r\n    b\r    c\n");
        QTest::newRow("line feed last") << QStringLiteral("a\n") << QStringLiteral("    a\n\n");
        QTest::newRow("empty first line") << QStringLiteral("\na") << QStringLiteral("\n    a\n");
        QTest::newRow("line of spaces") << QStringLiteral("a\n  \nb") << QStringLiteral("    a\n      \n    b\n");
        QTest::newRow("other breaks are text")
            << QStringLiteral("a\u2028b\u0085c") << QStringLiteral("    a\u2028b\u0085c\n");
    }
    void markdownNoteLines()
    {
        QFETCH(QString, notes);
        QFETCH(QString, written);
        const MindMap map = buildMap({ "A", "B" }, { "", notes }, "0>1");
        QCOMPARE(*exportMarkdown(map), QStringLiteral("# T\n\n- **A**\n  - **B**\n") + written);
    }

    // The XML exports drop exactly what XML 1.0 can't hold: C0 controls other than tab, line
    // feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates. DEL and the C1
    // controls are characters of XML 1.0 and stay.
    void xmlExportsDropOnlyWhatXmlCanNotHold_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("kept");
        // Builds each string from UTF-16 code units so lone surrogates and noncharacters can be
        // placed in a QString; the cast relies on QChar holding one 16-bit code unit.
        const auto row = [](const char *name, std::initializer_list<char16_t> units, bool kept) {
            QTest::newRow(name) << QString(reinterpret_cast<const QChar *>(units.begin()), qsizetype(units.size()))
                                << kept;
        };
        row("NUL", { 0x0000 }, false);
        row("SOH", { 0x0001 }, false);
        row("vertical tab", { 0x000B }, false);
        row("unit separator", { 0x001F }, false);
        row("DEL", { 0x007F }, true);
        row("first C1, PAD", { 0x0080 }, true);
        row("C1 next line", { 0x0085 }, true);
        row("last C1, APC", { 0x009F }, true);
        row("no-break space", { 0x00A0 }, true);
        row("U+FFFD", { 0xFFFD }, true);
        row("U+FFFE", { 0xFFFE }, false);
        row("U+FFFF", { 0xFFFF }, false);
        row("lone high surrogate", { 0xD800 }, false);
        row("lone low surrogate", { 0xDC00 }, false);
        row("surrogate pair", { 0xD83D, 0xDE00 }, true);
    }
    void xmlExportsDropOnlyWhatXmlCanNotHold()
    {
        QFETCH(QString, character);
        QFETCH(bool, kept);
        // The character sits between a and b in the map title, the topic title and the note, so
        // every place text is written meets it.
        const QString text = QStringLiteral("a") + character + QStringLiteral("b");
        const QString expected = kept ? text : QStringLiteral("ab");
        MindMap map = buildMap({ text }, { text }, "");
        map.title = text;

        // Every text reads back from the written document as expected.
        const auto readBack = [](const QString &xml, const char *element, const char *attribute) {
            QXmlStreamReader reader(xml);
            QStringList found;
            while (!reader.atEnd()) {
                if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1StringView(element))
                    continue;
                // With no attribute name the element's text is taken instead of an attribute
                // value.
                found << (attribute ? reader.attributes().value(QLatin1StringView(attribute)).toString()
                                    : reader.readElementText());
            }
            // A parse error is added to the result, so a document XML cannot read fails the
            // comparison with the reason shown.
            if (reader.hasError())
                found << QStringLiteral("error: ") + reader.errorString();
            return found;
        };
        // Each check expects exactly one match: the OPML head title, the single outline's text and
        // _note, and the SVG's one text element.
        const QString opml = *exportOPML(map);
        QCOMPARE(readBack(opml, "title", nullptr), QStringList { expected });
        QCOMPARE(readBack(opml, "outline", "text"), QStringList { expected });
        QCOMPARE(readBack(opml, "outline", "_note"), QStringList { expected });
        QCOMPARE(readBack(exportSVG(map), "text", nullptr), QStringList { expected });
    }

    void opmlReadsBackWithTitlesAndNotesIntact()
    {
        // Ampersands, angle brackets, both kinds of quote, tabs and line breaks in a note must
        // read back unchanged, while the control character in the second title is dropped.
        const QString note = QStringLiteral("line 1\nline 2 & <more>\n\t\"quoted\" 'x'");
        const MindMap map = buildMap({ QStringLiteral("A & B"), QStringLiteral("C\x02") }, { note, "" }, "0>1");
        QXmlStreamReader xml(*exportOPML(map));
        QStringList texts, notes;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("outline")) {
                texts << xml.attributes().value(QLatin1StringView("text")).toString();
                notes << xml.attributes().value(QLatin1StringView("_note")).toString();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(texts, (QStringList { "A & B", "C" }));
        QCOMPARE(notes, (QStringList { note, "" }));
    }

    void singleOutlinesShareTheVisitedSet()
    {
        const MindMap map = buildMap({ "A", "B" }, {}, "0>1");
        QSet<QUuid> visited;
        // Both helpers indent two spaces per depth and skip topics already in the visited set:
        // after A is written B is in the set, so B alone gives nothing.
        QCOMPARE(opmlOutline(map.nodes.at(0), map, 1, visited),
            QStringLiteral("  <outline text=\"A\">\n    <outline text=\"B\" />\n  </outline>\n"));
        QCOMPARE(opmlOutline(map.nodes.at(1), map, 1, visited), QString());
        QSet<QUuid> fresh;
        // With a fresh set B at depth 2 is indented four spaces, and A written afterwards no
        // longer includes B.
        QCOMPARE(markdownBullets(map.nodes.at(1), map, 2, fresh), QStringLiteral("    - **B**\n"));
        QCOMPARE(markdownBullets(map.nodes.at(0), map, 0, fresh), QStringLiteral("- **A**\n"));
    }

    // Every level is indented by two more spaces, however deep, so the outline keeps its
    // structure: the chain reads back as a chain past depth 100 too.
    void deepChainIsIndentedAtEveryLevel()
    {
        const int length = 300;
        const MindMap map = chain(length);
        // OPML outlines start two levels in, inside opml and body, so topic k is indented by
        // indent(k + 2), topic 99 at 202 spaces; in Markdown topic k is at indent(k).
        const auto indent = [](int depth) { return QString(depth * 2, u' '); };

        const QString opml = *exportOPML(map);
        QCOMPARE(opml.count(QStringLiteral("<outline ")), length);
        QVERIFY(opml.contains(QStringLiteral("\n    <outline text=\"0\">\n      <outline text=\"1\">\n")));
        QVERIFY(opml.contains(QStringLiteral("\n") + indent(101) + QStringLiteral("<outline text=\"99\">\n")
            + indent(102) + QStringLiteral("<outline text=\"100\">\n") + indent(103)
            + QStringLiteral("<outline text=\"101\">\n")));
        // The last topic, 299, has no children and is self-closing, and 298's closing tag sits one
        // level out.
        QVERIFY(opml.contains(QStringLiteral("\n") + indent(length + 1) + QStringLiteral("<outline text=\"299\" />\n")
            + indent(length) + QStringLiteral("</outline>\n")));

        const QString markdown = *exportMarkdown(map);
        QCOMPARE(markdown.count(QStringLiteral("- **")), length);
        QVERIFY(markdown.contains(QStringLiteral("\n") + indent(99) + QStringLiteral("- **99**\n") + indent(100)
            + QStringLiteral("- **100**\n") + indent(101) + QStringLiteral("- **101**\n")));
        QVERIFY(markdown.endsWith(QStringLiteral("\n") + indent(length - 1) + QStringLiteral("- **299**\n")));
    }

    // A chain so deep that its indents alone would pass the bound fails with a clear error,
    // before any of its text is built; one that stays within the bound is written whole.
    void outlineLongerThanTheBoundFails_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        QTest::newRow("5,000 levels fit") << 5000 << true;
        QTest::newRow("20,000 levels do not") << 20000 << false;
        QTest::newRow("200,000 levels do not") << 200000 << false;
    }
    // Markdown indents grow with the square of the depth: a chain of 5,000 needs about 25 million
    // spaces, one of 20,000 about 400 million. Past the bound both exports return no value and
    // fill the error text; within it the output stays under maxOutlineTextLength, ends with the
    // deepest topic and leaves the error text empty.
    void outlineLongerThanTheBoundFails()
    {
        QFETCH(int, length);
        QFETCH(bool, fits);
        const MindMap map = chain(length);
        QString opmlError, markdownError;
        const std::optional<QString> opml = exportOPML(map, &opmlError);
        const std::optional<QString> markdown = exportMarkdown(map, &markdownError);
        QCOMPARE(opml.has_value(), fits);
        QCOMPARE(markdown.has_value(), fits);
        if (fits) {
            QVERIFY(opml->size() <= maxOutlineTextLength && markdown->size() <= maxOutlineTextLength);
            QVERIFY(markdown->endsWith(QString((length - 1) * 2, u' ') + QStringLiteral("- **%1**\n").arg(length - 1)));
            QVERIFY(opmlError.isEmpty() && markdownError.isEmpty());
        } else {
            QVERIFY2(opmlError.startsWith(QStringLiteral("The OPML text would be ")), qPrintable(opmlError));
            QVERIFY2(
                markdownError.startsWith(QStringLiteral("The Markdown text would be ")), qPrintable(markdownError));
            QVERIFY(markdownError.contains(QStringLiteral("nest too deeply")));
        }
    }
};

QTEST_GUILESS_MAIN(TextExportsTest)
#include "tst_TextExports.moc"
