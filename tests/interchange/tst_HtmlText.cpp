/*
 * Checks HtmlText::toPlainText, which turns an HTML page into plain text, and HtmlText::isHtml,
 * which decides whether a string is such a page. Each _data slot fills a table of rows that its
 * matching slot reads with QFETCH. rules wraps each body in <html>...</html> before converting it.
 * plainText also requires isHtml to accept the page first. Another slot feeds the same page to
 * HtmlPlainTextBuilder one QXmlStreamReader event at a time, and requires the same text as
 * toPlainText gives. Two slots convert millions of repeated fragments and expect an answer, which
 * only a single pass over the text can give in time.
 */
#include "interchange/HtmlPlainTextBuilder.h"
#include "interchange/HtmlText.h"

#include <QTest>
#include <QXmlStreamReader>

class HtmlTextTest : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        // White space inside and around blocks collapses, and each paragraph becomes one line with
        // no leading or trailing spaces.
        QTest::newRow("paragraphs are lines")
            << "<html>\n  <head>\n\n  </head>\n  <body>\n    <p>\n      In <b>node core</b>\n    </p>\n"
               "<p>second</p></body>\n</html>"
            << "In node core\nsecond";
        // Inline tags add no separator, so "<b>G</b>etting" joins into one word. &#160; becomes an
        // ordinary space.
        QTest::newRow("inline tags join") << "<html><body><b>G</b>etting&#160;<i>T</i>hings</body></html>"
                                          << "Getting Things";
        QTest::newRow("entities") << "<html>&amp;&lt;&gt;&quot;&apos;&#12391;&#x263a;&nbsp;x</html>"
                                  << "&<>\"'\u3067\u263A x";
        // Unknown names, a malformed hex reference and a lone "&" are all kept as written.
        QTest::newRow("unknown entity kept") << "<html>a &bogus; b &#xZZ; c & d</html>"
                                             << "a &bogus; b &#xZZ; c & d";
        // A surrogate code point and zero both become U+FFFD.
        QTest::newRow("bad code point replaced") << "<html>&#xD800;&#0;</html>"
                                                 << "\uFFFD\uFFFD";
        QTest::newRow("head, style and comments hidden")
            << "<HTML><HEAD><TITLE>t</TITLE><style>p{}</style></HEAD><!-- c --><BODY>x</BODY></HTML>"
            << "x";
        QTest::newRow("image only") << "<html><body><img src=\"a.png\"/></body></html>"
                                    << "";
        // The unfinished "<b" is dropped and the trailing space trimmed, leaving "x".
        QTest::newRow("unclosed tag at the end") << "<html><body>x <b"
                                                 << "x";
        // A reference that does not match is kept literally, and scanning goes on, so the &amp;
        // right after it still decodes.
        QTest::newRow("entity name too long") << "<html>&amp12345678;&amp;</html>"
                                              << "&amp12345678;&";
        QTest::newRow("line break tag") << "<html>a<br>b<br/>c</html>"
                                        << "a\nb\nc";
    }

    // The rules a reader expects of the plain text, each with the shapes that broke them.
    void rules_data()
    {
        QTest::addColumn<QString>("body"); // inside <html>...</html>
        QTest::addColumn<QString>("text");
        // Holds the raw U+00A0 character, so a row can use it without a reference.
        const QString nbsp(QChar(0x00A0));

        // Each <br> ends a line; two in a row leave an empty line.
        QTest::newRow("br br leaves an empty line") << "a<br><br>b"
                                                    << "a\n\nb";
        QTest::newRow("three br") << "a<br/><br /><BR>b"
                                  << "a\n\n\nb";
        QTest::newRow("br between paragraphs") << "<p>a</p><br><p>b</p>"
                                               << "a\n\nb";
        // Only the start tag counts: "</br>" adds no second line break.
        QTest::newRow("end tag of br is nothing") << "a<br></br>b"
                                                  << "a\nb";
        // A tag ends at the first ">" outside quoted attribute values.
        QTest::newRow("> in a double-quoted value") << "<a title=\"a>b\">link</a> text"
                                                    << "link text";
        QTest::newRow("> in a single-quoted value") << "<a title = 'x>y' href=\"u\">link</a>"
                                                    << "link";
        // The quote never closes, so the tag never ends and all text after it is hidden.
        QTest::newRow("unterminated quote hides the rest") << "x <a title=\"oops>y"
                                                           << "x";
        // A "<" that starts no tag is text.
        QTest::newRow("comparisons") << "1 < 2 and 3 > 2"
                                     << "1 < 2 and 3 > 2";
        // "<" followed by a digit, "=" or the end of the text starts no tag.
        QTest::newRow("< before a digit, = or the end") << "a <3 b<=c <"
                                                        << "a <3 b<=c <";
        QTest::newRow("bogus end tag and declarations") << "a</ x>b<!DOCTYPE html>c<?pi?>d"
                                                        << "abcd";
        // A self-closing head or title hides nothing after it.
        QTest::newRow("self-closing head") << "<head/><body>after</body>"
                                           << "after";
        QTest::newRow("self-closing title") << "<title/>x"
                                            << "x";
        // The HTML 4 named references and &apos;, numeric ones, invalid code points as U+FFFD.
        QTest::newRow("named references") << "&eacute;&ndash;&hellip;&copy;&Eacute;&euro;&apos;&thetasym;&zwj;"
                                          << "\u00E9\u2013\u2026\u00A9\u00C9\u20AC'\u03D1\u200D";
        // Names match only in their exact case, and a name without ";" is left as written.
        QTest::newRow("names are case-sensitive") << "&EACUTE; &eacute"
                                                  << "&EACUTE; &eacute";
        // A numeric reference ends at the first non-digit even without ";", so "&#233x" gives
        // "éx".
        QTest::newRow("numeric references") << "&#233;&#xE9;&#XE9;&#x1F600;&#233x"
                                            << "\u00E9\u00E9\u00E9\U0001F600\u00E9x";
        // Beyond U+10FFFF, a surrogate, zero, and a 20-digit number too large for 64 bits all give
        // U+FFFD.
        QTest::newRow("invalid code points") << "&#x110000;&#xDFFF;&#0;&#99999999999999999999;"
                                             << "\uFFFD\uFFFD\uFFFD\uFFFD";
        // Decoded characters follow the white-space rules; U+00A0 is white space.
        QTest::newRow("line feed reference inside a line") << "a&#10;b&#13;&#9;c&#12;d"
                                                           << "a b c d";
        QTest::newRow("nbsp runs collapse and trim") << "&nbsp;&nbsp;a&nbsp;&nbsp;&#160;b&nbsp;"
                                                     << "a b";
        QTest::newRow("literal U+00A0 as &#160;") << nbsp + "a" + nbsp + nbsp + "b" + nbsp << "a b";
        QTest::newRow("form feed and tabs") << "a\f\t b\n\n c"
                                            << "a b c";
        // Cells are separated by a space; rows, paragraphs, items, headings, blocks start lines.
        QTest::newRow("table") << "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td> d </td></tr></table>"
                               << "a b\nc d";
        // An empty first cell adds no leading space before "b".
        QTest::newRow("empty first cell") << "<table><tr><td></td><td>b</td></tr></table>"
                                          << "b";
        QTest::newRow("list items") << "<ul><li>one</li><li>two</li></ul>after"
                                    << "one\ntwo\nafter";
        QTest::newRow("headings and divs") << "<h1>T</h1>x<div>a</div><div>b</div><h6>z</h6>"
                                           << "T\nx\na\nb\nz";
        // Several block boundaries in a row give one line break, not empty lines.
        QTest::newRow("nested blocks give no empty line") << "<div><p>a</p></div><div><div><p>b</p></div></div>"
                                                          << "a\nb";
        // Empty lines at the start and end go; head, title, style and script never show.
        QTest::newRow("leading and trailing breaks") << "<br><br><p></p>a<br><br><p> </p>"
                                                     << "a";
        // A script's content is raw text up to its end tag, so "</p>" inside it is not markup.
        QTest::newRow("script with markup inside") << "<script>if (a<b) { x('</p>'); }</script>y"
                                                   << "y";
        // The end tag matches regardless of case and with a space before ">".
        QTest::newRow("style") << "<STYLE type=\"text/css\">p > a { }</Style >y"
                               << "y";
        QTest::newRow("title outside head") << "<title>T</title>y"
                                            << "y";
        // The head ends at <body> even without </head>, so "y" is shown.
        QTest::newRow("head closed by body") << "<head><meta charset=\"utf-8\"><body>y"
                                             << "y";
        QTest::newRow("unclosed script hides the rest") << "x<script>y"
                                                        << "x";
    }
    void rules()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QCOMPARE(HtmlText::toPlainText(QStringLiteral("<html>") + body + QStringLiteral("</html>")), text);
    }

    // The same page read through an XML reader's events, as FreeMind's <richcontent> is read,
    // gives the same text as the scan of its markup.
    void elementsGiveTheSameTextAsMarkup()
    {
        const QString page
            = QStringLiteral("<html><head><title>t</title></head><body><p>a<br/><br/>b&#160;&#160;c</p>"
                             "<table><tr><td>x</td><td>y</td></tr></table><ul><li>i</li></ul></body></html>");
        // The builder gets only element names and text, as the reader reports them.
        HtmlPlainTextBuilder builder;
        QXmlStreamReader xml(page);
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                builder.startElement(xml.name());
                break;
            case QXmlStreamReader::EndElement:
                builder.endElement(xml.name());
                break;
            case QXmlStreamReader::Characters:
                builder.text(xml.text());
                break;
            // Other events, such as the document start and end, add nothing.
            default:
                break;
            }
        }
        QCOMPARE(builder.result(), HtmlText::toPlainText(page));
        // Two <br/> give an empty line, the two &#160; collapse to one space, cells join with a
        // space, and the list item starts its own line.
        QCOMPARE(builder.result(), QStringLiteral("a\n\nb c\nx y\ni"));
    }

    // Shapes that a scan looking far ahead for each "<" or "&" would take quadratic time on read
    // in one pass.
    void hostileShapesReadInOnePass_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("isText"); // the units are text, or markup that hides the rest
        // Each "<" is followed by another "<", so none starts a tag and all stay text.
        QTest::newRow("bare <") << "<" << true;
        QTest::newRow("numeric references without digits") << "&#" << true;
        // The first unclosed tag hides everything after it, so only "x" remains.
        QTest::newRow("unclosed tags") << "<a " << false;
        QTest::newRow("bogus end tags") << "</" << false;
        QTest::newRow("unclosed quotes") << "<a b=\"" << false;
        QTest::newRow("raw-text elements") << "<style>" << false;
    }
    void hostileShapesReadInOnePass()
    {
        QFETCH(QString, unit);
        QFETCH(bool, isText);
        // A million copies; a scan that looked to the end of the text for each unit would take on
        // the order of 10^12 steps.
        const QString units = unit.repeated(1'000'000);
        const QString text = HtmlText::toPlainText(QStringLiteral("<html>x ") + units);
        // Text units come back whole after "x "; markup units leave only "x", with its trailing
        // space trimmed.
        QCOMPARE(text, isText ? QStringLiteral("x ") + units : QStringLiteral("x"));
    }

    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        // Each page must first be accepted as HTML.
        QVERIFY(HtmlText::isHtml(html));
        QCOMPARE(HtmlText::toPlainText(html), text);
    }

    // A page of bare "&" (an entity's ";" is looked for only as far as the longest name) reads
    // in one pass; looking to the end of the text for each ";" never finished.
    void manyAmpersandsAreText()
    {
        // Four million "&" with no name after any of them; one ";" at the very end.
        const QString text(4'000'000, u'&');
        QCOMPARE(HtmlText::toPlainText("<html>" + text + ";"), text + ";");
    }

    void isHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::newRow("page") << "<html><body>x</body></html>" << true;
        // Leading white space is skipped and the tag name is matched regardless of case.
        QTest::newRow("leading white space, upper case") << "\n  <HTML>x" << true;
        QTest::newRow("plain") << "a <b> c" << false;
        // The html tag must come first, after any white space.
        QTest::newRow("html later") << "x <html>" << false;
        QTest::newRow("empty") << "" << false;
        // The name must end after "html"; "<htmlx>" is a different tag.
        QTest::newRow("a longer tag name") << "<htmlx>x" << false;
        QTest::newRow("html tag with attributes") << "<html lang=\"en\">x" << true;
        QTest::newRow("self-closing html tag") << "<html/>" << true;
        QTest::newRow("mixed case after a form feed") << "\f<HtMl>" << true;
        // Only the html tag itself qualifies, so a page starting with a DOCTYPE is not recognised.
        QTest::newRow("doctype first") << "<!DOCTYPE html><html>x" << false;
    }

    void isHtml()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QCOMPARE(HtmlText::isHtml(text), html);
    }
};

QTEST_GUILESS_MAIN(HtmlTextTest)
#include "tst_HtmlText.moc"
