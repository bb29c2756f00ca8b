#include "assistant/ChatTextLayout.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

#include <limits>

namespace {

// How wide the characters of a line are when a text layout draws them, trailing white space left
// out.
qreal drawnWidth(const QString &line, const QFont &font)
{
    QString inked = line;
    while (!inked.isEmpty() && inked.back().isSpace())
        inked.chop(1);
    QTextLayout layout(inked, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine only = layout.createLine();
    only.setLineWidth(1e6);
    layout.endLayout();
    return only.naturalTextWidth();
}

} // namespace

// Where a chat text's lines break, found from the characters' advances: every character on one
// line, in order; no line wider than the width where it can be helped, and as a text layout draws
// it; words kept whole unless wider than a line; line breaks ending lines.
class ChatTextLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("prose") << QStringLiteral("Add a branch for risks, then one for the timeline. ").repeated(20)
                               << 240;
        QTest::newRow("a long word") << QString(400, QLatin1Char('w')) << 200;
        QTest::newRow("a link among words")
            << QStringLiteral("see https://example.com/") + QString(120, QLatin1Char('a')) + QStringLiteral(" now")
            << 200;
        QTest::newRow("lines and an empty one") << QStringLiteral("one\n\ntwo\nthree") << 300;
        QTest::newRow("tabs") << QStringLiteral("a\tb\tc\td\te\tf\tg") << 200;
        QTest::newRow("a checklist") << QStringLiteral(
            "\u2713 Book flights early\n\u2705 Pack light\n\u26a0 Check the visa\n\u2605 Enjoy\n")
                                            .repeated(5)
                                     << 160;
        QTest::newRow("emoji drawn from the emoji font") << QStringLiteral("\u24c2\u3297\u303d").repeated(200) << 200;
        QTest::newRow("CJK") << QStringLiteral("\u5730\u56fe\u7684\u4e3b\u9898\u548c\u5206\u652f").repeated(40) << 200;
        QTest::newRow("mixed directions")
            << QStringLiteral("hello \u0645\u0631\u062d\u0628\u0627 world ").repeated(30) << 200;
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFont font;
        font.setPixelSize(13);
        // All measured, however busy the machine.
        const ChatTextLayout layout(text, font, 0, 0, std::numeric_limits<int>::max());
        QCOMPARE(layout.estimatedClusters(), 0);
        const auto &lines = layout.linesAt(width);
        QVERIFY(!lines.empty());
        qsizetype at = 0;
        for (const ChatTextLayout::Line &line : lines) {
            QCOMPARE(line.start, at);
            at += line.length;
            const QString shown = text.mid(line.start, line.length);
            // Only a line break ends a line in the middle of one.
            QCOMPARE(shown.indexOf(QLatin1Char('\n')) >= 0, line.broken);
            if (line.broken)
                QVERIFY(shown.endsWith(QLatin1Char('\n')));
            QVERIFY(!shown.chopped(line.broken ? 1 : 0).contains(QLatin1Char('\n')));
            const qreal drawn = drawnWidth(shown.chopped(line.broken ? 1 : 0), font);
            // A line of more than one character fits, as measured and as drawn (within a pixel
            // for the kerning between characters).
            if (shown.trimmed().size() > 1) {
                QVERIFY2(line.width <= width, qPrintable(shown));
                QVERIFY2(drawn <= width + 1, qPrintable(QStringLiteral("%1: %2").arg(shown).arg(drawn)));
            }
            // Drawn no wider than measured (joined letters are narrower than apart), and as wide
            // where each character draws as it is measured.
            QVERIFY2(
                drawn <= line.width + 1, qPrintable(QStringLiteral("%1: %2 %3").arg(shown).arg(drawn).arg(line.width)));
            if (!text.contains(QChar(0x0645)))
                QVERIFY2(std::abs(drawn - line.width) <= 2, qPrintable(shown));
        }
        QCOMPARE(at, text.size());
    }

    // A word breaks only when it is wider than a line; a line of words ends where the next word
    // would not fit.
    void wordsStayWhole()
    {
        QFont font;
        font.setPixelSize(13);
        const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
        const ChatTextLayout layout(text, font);
        const int width = 150;
        const auto &lines = layout.linesAt(width);
        QVERIFY(lines.size() > 1);
        const QFontMetricsF metrics(font);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString shown = text.mid(lines[i].start, lines[i].length);
            QVERIFY(i + 1 == lines.size() || shown.endsWith(QLatin1Char(' ')));
            if (i + 1 < lines.size()) {
                const QString next = text.mid(lines[i + 1].start).section(QLatin1Char(' '), 0, 0);
                QVERIFY2(metrics.horizontalAdvance(shown + next) > width, qPrintable(shown + next));
            }
        }
    }

    // Clusters the layout had no time to measure are estimated no narrower than they draw, so
    // lines still fit.
    void estimatedLinesFit()
    {
        QFont font;
        font.setPixelSize(13);
        QString text;
        char32_t emoji = 0x1F300;
        for (int i = 0; i < 300; ++i, emoji += 7) {
            const char32_t tone = 0x1F3FB + char32_t(i % 5);
            const char32_t other = emoji + 3;
            text += QString::fromUcs4(&emoji, 1) + QString::fromUcs4(&tone, 1) + QChar(0x200D)
                + QString::fromUcs4(&other, 1) + QLatin1Char(' ');
        }
        text += QStringLiteral("and words, e\u0301\u0301 and \u5730\u56fe \u24c2\u3297\u303d 1\u20e3");
        const ChatTextLayout layout(text, font, 0, 0, 0);
        QVERIFY(layout.estimatedClusters() > 300 - ChatTextLayout::alwaysMeasured);
        const int width = 200;
        for (const ChatTextLayout::Line &line : layout.linesAt(width)) {
            const QString shown = text.mid(line.start, line.length);
            QVERIFY2(drawnWidth(shown, font) <= std::max<qreal>(width, line.width) + 1, qPrintable(shown));
        }
    }

    // A paragraph goes right to left when its first strong character does (what is inside an
    // isolate left out), as a text document sets it; a line separator keeps the paragraph going.
    // directions holds R or L for each paragraph.
    void paragraphDirections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("directions");
        const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
        const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
        const QString adlam = QString::fromUcs4(U"\U0001E922\U0001E923"); // beyond the first plane
        QTest::newRow("English") << QStringLiteral("Hello") << QStringLiteral("L");
        QTest::newRow("Arabic, English, Hebrew")
            << arabic + QStringLiteral("\nHello\n") + hebrew << QStringLiteral("RLR");
        QTest::newRow("numbers and signs first")
            << QStringLiteral("12. (") + arabic + QStringLiteral(") ok") << QStringLiteral("R");
        QTest::newRow("an Arabic word in English") << QStringLiteral("Say ") + arabic << QStringLiteral("L");
        QTest::newRow("English inside an isolate")
            << QStringLiteral("\u2068Hello\u2069 ") + arabic << QStringLiteral("R");
        QTest::newRow("a letter beyond the first plane") << adlam + QStringLiteral(" ok") << QStringLiteral("R");
        QTest::newRow("Windows line ends")
            << arabic + QStringLiteral("\r\nHello\r\n") + hebrew << QStringLiteral("RLR");
        QTest::newRow("paragraph separator") << QStringLiteral("Hello\u2029") + arabic << QStringLiteral("LR");
        QTest::newRow("line separator") << arabic + QStringLiteral("\u2028Hello") << QStringLiteral("R");
        QTest::newRow("no strong character") << QStringLiteral("123\n") + arabic << QStringLiteral("LR");
    }
    void paragraphDirections()
    {
        QFETCH(QString, text);
        QFETCH(QString, directions);
        const ChatTextLayout layout(text, QFont());
        qsizetype paragraph = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            QCOMPARE(layout.isRightToLeft(at), directions.at(paragraph) == QLatin1Char('R'));
            const QChar c = text.at(at);
            const bool crlf = c == QLatin1Char('\r') && at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n');
            if (!crlf && (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator))
                ++paragraph;
        }
        QCOMPARE(paragraph + 1, directions.size());
    }

    // A text ending in a line break has an empty last line, as a text editor shows it; an empty
    // text has one line.
    void lastLines()
    {
        const QFont font;
        QCOMPARE(ChatTextLayout(QStringLiteral("a\n"), font).linesAt(100).size(), std::size_t(2));
        QCOMPARE(ChatTextLayout(QString(), font).linesAt(100).size(), std::size_t(1));
    }
};

QTEST_MAIN(ChatTextLayoutTest)
#include "tst_ChatTextLayout.moc"
