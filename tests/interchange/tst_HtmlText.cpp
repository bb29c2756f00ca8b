#include "interchange/HtmlText.h"

#include <QTest>

class HtmlTextTest : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");

        QTest::newRow("paragraphs are lines")
            << "<html>\n  <head>\n\n  </head>\n  <body>\n    <p>\n      In <b>node core</b>\n    </p>\n"
               "<p>second</p></body>\n</html>"
            << "In node core\nsecond";
        QTest::newRow("inline tags join") << "<html><body><b>G</b>etting&#160;<i>T</i>hings</body></html>"
                                          << "Getting Things";
        QTest::newRow("entities") << "<html>&amp;&lt;&gt;&quot;&apos;&#12391;&#x263a;&nbsp;x</html>"
                                  << "&<>\"'\u3067\u263A x";
        QTest::newRow("unknown entity kept") << "<html>a &bogus; b &#xZZ; c & d</html>"
                                             << "a &bogus; b &#xZZ; c & d";
        QTest::newRow("bad code point replaced") << "<html>&#xD800;&#0;</html>"
                                                 << "\uFFFD\uFFFD";
        QTest::newRow("head, style and comments hidden")
            << "<HTML><HEAD><TITLE>t</TITLE><style>p{}</style></HEAD><!-- c --><BODY>x</BODY></HTML>"
            << "x";
        QTest::newRow("image only") << "<html><body><img src=\"a.png\"/></body></html>"
                                    << "";
        QTest::newRow("unclosed tag at the end") << "<html><body>x <b"
                                                 << "x";
        QTest::newRow("entity name too long") << "<html>&amp12345678;&amp;</html>"
                                              << "&amp12345678;&";
        QTest::newRow("line break tag") << "<html>a<br>b<br/>c</html>"
                                        << "a\nb\nc";
    }

    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QVERIFY(HtmlText::isHtml(html));
        QCOMPARE(HtmlText::toPlainText(html), text);
    }

    // A page of bare "&" (an entity's ";" is looked for only as far as the longest name) reads
    // in one pass; looking to the end of the text for each ";" never finished.
    void manyAmpersandsAreText()
    {
        const QString text(4'000'000, u'&');
        QCOMPARE(HtmlText::toPlainText("<html>" + text + ";"), text + ";");
    }

    void isHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::newRow("page") << "<html><body>x</body></html>" << true;
        QTest::newRow("leading white space, upper case") << "\n  <HTML>x" << true;
        QTest::newRow("plain") << "a <b> c" << false;
        QTest::newRow("html later") << "x <html>" << false;
        QTest::newRow("empty") << "" << false;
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
