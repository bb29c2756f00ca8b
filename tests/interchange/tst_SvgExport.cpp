/*
 * Checks the SVG export of mind maps: exportSVG for whole documents, and the helpers it exposes
 * for bounds, colours, numbers, header sizes and edge lines. Maps come from mapWithTopics, which
 * names its topics N0, N1 and so on at the given positions. Documents are compared as exact text,
 * against a fixture file, or after reading them back with QXmlStreamReader to check that they
 * parse and keep their element order. Bounds are the topic positions plus a margin of 100, and
 * coordinates are written relative to the bounds' top-left corner.
 */
#include "TestSupport.h"
#include "interchange/SvgExport.h"
#include "model/MindMap.h"

#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

MindMap mapWithTopics(const QList<Point> &positions)
{
    // Starts blank so only the listed topics are present; no edges are added.
    MindMap map { MindMap::Blank {} };
    for (qsizetype i = 0; i < positions.size(); ++i)
        map.nodes.append(Node::make(QStringLiteral("N%1").arg(i), positions.at(i)));
    return map;
}

QString header(int width, int height)
{
    // The opening the exporter writes, with whole-number width and height and a viewBox starting
    // at 0 0; tests match it as a prefix of the document.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"\n"
                          "     width=\"%1\"\n     height=\"%2\"\n     viewBox=\"0 0 %1 %2\">\n")
        .arg(width)
        .arg(height);
}

} // namespace

class SvgExportTest : public QObject
{
    Q_OBJECT

private slots:
    void twoTopicsWithAnEdge()
    {
        // The title holds & and angle brackets to exercise escaping, and the exact output is kept
        // in the fixture.
        MindMap map = mapWithTopics({ Point(100, 100), Point(350.5, 220) });
        map.nodes.mutableAt(0).title = QStringLiteral("Parent & <child>");
        map.nodes.mutableAt(1).title = QStringLiteral("Child");
        map.edges.append(Edge::make(map.nodes.at(0).id, map.nodes.at(1).id));
        const QByteArray expected = TestSupport::readFile(TestSupport::fixturePath("interchange/two-topics.svg"));
        // Checking for content first makes a fixture that reads as nothing fail here, apart from
        // the comparison.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(exportSVG(map).toUtf8(), expected);
    }

    // With no topics the picture is 800 by 600, the background colour is trimmed before it is
    // written, and the document holds only the background and the marker definitions, with no
    // lines or topic groups.
    void emptyMapHoldsBackgroundAndMarkerOnly()
    {
        MindMap map = mapWithTopics({});
        map.canvas.background = QStringLiteral(" #abcdef ");
        const QString svg = exportSVG(map);
        const QString background = QStringLiteral("  <rect width=\"100%\" height=\"100%\" fill=\"#abcdef\"/>\n");
        QVERIFY(svg.startsWith(header(800, 600) + background + QStringLiteral("  <defs>\n")));
        QVERIFY(svg.endsWith(QStringLiteral("  </defs>\n</svg>")));
        QVERIFY(!svg.contains(QStringLiteral("<line")));
        QVERIFY(!svg.contains(QStringLiteral("<g>")));
    }

    // One topic at 400,300 gives bounds from 300,200 with size 200, so its centre is drawn at
    // 100,100; the box at 40,70 is thus 120 wide and 60 high around it.
    void oneTopicIsCentredInTwoHundredSquare()
    {
        const QString svg = exportSVG(mapWithTopics({ Point(400, 300) }));
        QVERIFY(svg.startsWith(header(200, 200)));
        QVERIFY(svg.contains(QStringLiteral("<rect x=\"40.0\" y=\"70.0\"\n")));
        QVERIFY(svg.contains(QStringLiteral("<text x=\"100.0\" y=\"100.0\"\n")));
    }

    // Given bounds replace the automatic ones: the header truncates 999.9 and 50.5 to 999 and 50,
    // and the text moves to 400 − (−10.25) = 410.25 and 300 − 100 = 200.
    void givenBoundsMoveTheOrigin()
    {
        const QString svg = exportSVG(mapWithTopics({ Point(400, 300) }), Rect(-10.25, 100, 999.9, 50.5));
        QVERIFY(svg.startsWith(header(999, 50)));
        QVERIFY(svg.contains(QStringLiteral("<text x=\"410.25\" y=\"200.0\"\n")));
    }

    // Automatic bounds are the topic positions plus 100 on every side, so for −5,7 and 5,−7 the
    // box runs from −105 to 105 across and −107 to 107 down; no topics give 0,0 at 800 by 600.
    void autoBounds_data()
    {
        QTest::addColumn<QList<Point>>("positions");
        QTest::addColumn<Rect>("bounds");
        QTest::newRow("no topics") << QList<Point> {} << Rect(0, 0, 800, 600);
        QTest::newRow("one topic") << QList<Point> { Point(400, 300) } << Rect(300, 200, 200, 200);
        QTest::newRow("two topics") << QList<Point> { Point(100, 100), Point(350.5, 220) } << Rect(0, 0, 450.5, 320);
        QTest::newRow("negative") << QList<Point> { Point(-5, 7), Point(5, -7) } << Rect(-105, -107, 210, 214);
    }

    void autoBounds()
    {
        QFETCH(QList<Point>, positions);
        QFETCH(Rect, bounds);
        QCOMPARE(svgAutoBounds(mapWithTopics(positions)), bounds);
    }

    // A colour is written only when, after trimming whitespace, it is # followed by six
    // hexadecimal digits, keeping its case; any other text, including text that would close the
    // attribute, becomes #808080.
    void safeColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("upper case kept") << "#3B82A0"
                                         << "#3B82A0";
        QTest::newRow("spaces trimmed") << " #abcdef "
                                        << "#abcdef";
        QTest::newRow("line breaks trimmed") << "\n#AbCdEf\t"
                                             << "#AbCdEf";
        QTest::newRow("eight characters") << "#ABCDEFG"
                                          << "#808080";
        QTest::newRow("no leading #") << "abcdef"
                                      << "#808080";
        QTest::newRow("not hexadecimal") << "#12345z"
                                         << "#808080";
        QTest::newRow("attribute breakout") << "#\"/><x"
                                            << "#808080";
        QTest::newRow("empty") << ""
                               << "#808080";
    }

    void safeColor()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(svgSafeColor(text), written);
    }

    // Numbers are written positionally with their shortest round-trip digits and at least one
    // decimal, so 400 gives 400.0 and 1e-7 gives 0.0000001; non-finite values give 0.0.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << 400.0 << "400.0";
        QTest::newRow("negative whole") << -60.0 << "-60.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("half") << 350.5 << "350.5";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large stays positional") << 1e16 << "10000000000000000.0";
        QTest::newRow("small stays positional") << 1e-7 << "0.0000001";
        QTest::newRow("not a number") << std::nan("") << "0.0";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0.0";
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(svgNumber(value), written);
    }

    // Header sizes are truncated toward zero and clamped to the 64-bit signed range, so 1e300
    // gives the largest value and negative infinity the smallest; NaN gives 0.
    void headerSizes_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("truncated") << 450.5 << "450";
        QTest::newRow("towards zero") << -3.7 << "-3";
        QTest::newRow("too large") << 1e300 << "9223372036854775807";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "-9223372036854775808";
        QTest::newRow("not a number") << std::nan("") << "0";
    }

    void headerSizes()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(svgSize(value), written);
    }

    // Coordinates are the topic positions minus the origin: 10,20 and 30,40 less 10,10 give 0,10
    // and 20,30. "red" has no leading #, so it is written as #808080 under the colour rules above,
    // while the width comes from taper.startWidth.
    void edgeLineUsesColourAndStartWidth()
    {
        const MindMap map = mapWithTopics({ Point(10, 20), Point(30, 40) });
        EdgeStyle style = EdgeStyle::standard();
        style.color = QStringLiteral("red");
        style.taper.startWidth = 2.5;
        QCOMPARE(svgEdgeLine(map.nodes.at(0), map.nodes.at(1), style, Point(10, 10)),
            QStringLiteral("  <line x1=\"0.0\" y1=\"10.0\"\n        x2=\"20.0\" y2=\"30.0\"\n"
                           "        stroke=\"#808080\"\n        stroke-width=\"2.5\"\n"
                           "        marker-end=\"url(#arrowhead)\"/>\n"));
    }

    // Edges with an end naming no topic draw nothing, so one line is written out of three. Lines
    // come before the topic groups so topics paint over them. Bounds start at −100,−100, so the
    // line runs from topic 1 at 200,100 to topic 0 at 100,100.
    void danglingEdgesDrawNothingAndLinesComeFirst()
    {
        MindMap map = mapWithTopics({ Point(0, 0), Point(100, 0) });
        map.edges.append(Edge::make(map.nodes.at(0).id, QUuid::createUuid()));
        map.edges.append(Edge::make(QUuid::createUuid(), map.nodes.at(0).id));
        map.edges.append(Edge::make(map.nodes.at(1).id, map.nodes.at(0).id));
        const QString svg = exportSVG(map);
        QCOMPARE(svg.count(QStringLiteral("<line ")), 1);
        QVERIFY(svg.indexOf(QStringLiteral("<line ")) < svg.indexOf(QStringLiteral("<g>")));
        QVERIFY(svg.contains(QStringLiteral("<line x1=\"200.0\" y1=\"100.0\"\n        x2=\"100.0\" y2=\"100.0\"")));
    }

    void titleIsEscapedAndControlCharactersDropped()
    {
        MindMap map = mapWithTopics({ Point(0, 0) });
        // The literal is split after \x1b so that the following D is not read into the hex escape.
        map.nodes.mutableAt(0).title = QStringLiteral("A&B<C>\"'\x01\x1b"
                                                      "D\n");
        // Markup characters are escaped, both control characters are dropped, and the line break
        // stays.
        QVERIFY(exportSVG(map).contains(QStringLiteral(">A&amp;B&lt;C&gt;&quot;&apos;D\n</text>")));
    }

    // A picture shows a title as the canvas does; the whole text stays in the map.
    void titleIsShownAsTheCanvasShowsIt_data()
    {
        // A line keeps up to 1,000 characters and a longer one is cut to 1,000 plus an ellipsis;
        // at most four lines are shown. The huge row's first line has 20 << 20 = 20,971,520
        // characters.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        const QString line(1000, u'a');
        QTest::newRow("line of 1,000 kept") << line << line;
        QTest::newRow("longer line cut") << line + QStringLiteral("bc") << line + QChar(0x2026);
        QTest::newRow("four lines of five") << QStringLiteral("1\n2\n3\n4\n5") << QStringLiteral("1\n2\n3\n4");
        QTest::newRow("huge title") << QString(20 << 20, u'x') + QStringLiteral("\nnext")
                                    << QString(1000, u'x') + QChar(0x2026) + QStringLiteral("\nnext");
    }

    void titleIsShownAsTheCanvasShowsIt()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        MindMap map = mapWithTopics({ Point(0, 0) });
        map.nodes.mutableAt(0).title = title;
        // Each map here has one topic, so the one text element read holds its shown title.
        QXmlStreamReader xml(exportSVG(map));
        QString text;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("text"))
                text = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(text, shown);
    }

    // A control character in a title must not make the document unparseable. The background rect
    // comes first, then defs with the single arrowhead marker and its path, then the first line,
    // whose marker-end points at that marker.
    void arrowheadMarkerIsDefinedAfterTheBackground()
    {
        MindMap map = mapWithTopics({ Point(0, 0), Point(200, 50) });
        map.nodes.mutableAt(0).title = QStringLiteral("x\x02y");
        map.edges.append(Edge::make(map.nodes.at(0).id, map.nodes.at(1).id));
        QXmlStreamReader xml(exportSVG(map));
        QStringList elements;
        QStringList markerIds;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            elements << xml.name().toString();
            if (xml.name() == QLatin1StringView("marker"))
                markerIds << xml.attributes().value(QLatin1StringView("id")).toString();
            if (xml.name() == QLatin1StringView("line"))
                QCOMPARE(xml.attributes().value(QLatin1StringView("marker-end")), QLatin1StringView("url(#arrowhead)"));
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(markerIds, QStringList { "arrowhead" });
        QCOMPARE(elements.mid(0, 5), (QStringList { "svg", "rect", "defs", "marker", "path" }));
        QCOMPARE(elements.at(5), QStringLiteral("line"));
    }

    // 200,000 topics one unit apart give a picture 199,999 + 200 wide and 200 high, with one line
    // per edge and one group per topic.
    void deepChainIsExported()
    {
        const int length = 200000;
        MindMap map { MindMap::Blank {} };
        map.nodes.reserve(length);
        for (int i = 0; i < length; ++i) {
            map.nodes.append(Node::make(QString::number(i), Point(i, 0)));
            if (i > 0)
                map.edges.append(Edge::make(map.nodes.at(i - 1).id, map.nodes.at(i).id));
        }
        const QString svg = exportSVG(map);
        QVERIFY(svg.startsWith(header(length - 1 + 200, 200)));
        QCOMPARE(svg.count(QStringLiteral("<line ")), length - 1);
        QCOMPARE(svg.count(QStringLiteral("<g>")), length);
    }
};

QTEST_GUILESS_MAIN(SvgExportTest)
#include "tst_SvgExport.moc"
