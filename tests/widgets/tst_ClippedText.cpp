#include "widgets/ClippedText.h"

#include <QFontMetricsF>
#include <QTest>

// Text cut to a number of lines: the lines as written or wrapped, and a last line ending in "…"
// exactly when the text goes on past it.
class ClippedTextTest : public QObject
{
    Q_OBJECT

    static constexpr int width = 200;
    static QString ellipsis() { return QString(QChar(0x2026)); }

private slots:
    void linesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("short") << "a short note" << 8 << QStringList { "a short note" };
        QTest::newRow("as many lines as shown") << "one\ntwo" << 2 << QStringList { "one", "two" };
        QTest::newRow("a line more") << "one\ntwo\nthree" << 2 << QStringList { "one", "two" + ellipsis() };
        QTest::newRow("only a line break more") << "one\ntwo\n" << 2 << QStringList { "one", "two" };
        QTest::newRow("carriage returns") << "one\r\ntwo\rthree" << 2 << QStringList { "one", "two" + ellipsis() };
        QTest::newRow("an empty line cut") << "one\n\nthree" << 2 << QStringList { "one", ellipsis() };
    }

    void linesAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(QStringList, lines);
        QCOMPARE(ClippedText::lines(text, QFont(), width, maxLines), lines);
    }

    // Lines too long for the width wrap; the last one shown of a text that goes on is cut to fit
    // with its "…", and no line is wider than the width.
    void wrappedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("words") << QStringLiteral("a long note ").repeated(100) << 8 << true;
        QTest::newRow("one long word") << QStringLiteral("x").repeated(2000) << 3 << true;
        QTest::newRow("a long last line") << "one\n" + QStringLiteral("word ").repeated(100) << 2 << true;
        QTest::newRow("wrapped, all shown") << QStringLiteral("word ").repeated(20) << 8 << false;
    }

    void wrappedLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(bool, cut);
        const QFont font;
        const QStringList lines = ClippedText::lines(text, font, width, maxLines);
        // A cut text fills every line; a whole one shows all its words.
        if (cut)
            QCOMPARE(lines.size(), maxLines);
        else
            QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), text.simplified());
        QCOMPARE(lines.last().endsWith(ellipsis()), cut);
        for (const QString &line : lines) {
            QVERIFY2(QFontMetricsF(font).horizontalAdvance(line) <= width, qPrintable(line));
            QVERIFY(!line.isEmpty());
        }
        for (const QString &line : lines.mid(0, lines.size() - 1))
            QVERIFY(!line.endsWith(ellipsis()));
    }

    // However long the text, only its front is laid out: a huge text shows as many lines as
    // asked for, the last ending in "…", from a bounded part of it.
    void hugeTextLaysOutItsFrontOnly_data()
    {
        QTest::addColumn<QString>("text");
        const qsizetype size = 4 * 1024 * 1024;
        QTest::newRow("4 MB of words") << QStringLiteral("a long note ").repeated(size / 12);
        QTest::newRow("4 MB of lines") << QStringLiteral("a line\n").repeated(size / 7);
        QTest::newRow("a 4 MB word") << QString(size, QLatin1Char('w'));
        QTest::newRow("4 MB of joined emoji")
            << QString::fromUtf8("\U0001F469") + QString::fromUtf8("\u200d\U0001F469").repeated(size / 3);
        QTest::newRow("4 MB of emoji apart") << QString::fromUtf8("\u2705 ").repeated(size / 2);
        QTest::newRow("a letter under a million accents") << QStringLiteral("e") + QString(1000000, QChar(0x0301));
        QTest::newRow("4 MB of zero-width spaces") << QString(size, QChar(0x200B)) + QStringLiteral(" end");
    }
    void hugeTextLaysOutItsFrontOnly()
    {
        QFETCH(QString, text);
        const int maxLines = 8;
        qsizetype laidOut = -1;
        const QStringList lines = ClippedText::lines(text, QFont(), width, maxLines, &laidOut);
        QVERIFY2(
            laidOut >= 0 && laidOut <= maxLines * ClippedText::windowPerLine, qPrintable(QString::number(laidOut)));
        QVERIFY(lines.size() <= maxLines);
        QVERIFY(lines.last().endsWith(ellipsis()));
        for (const QString &line : lines.mid(0, lines.size() - 1))
            QVERIFY(!line.endsWith(ellipsis()));
    }
};

QTEST_MAIN(ClippedTextTest)
#include "tst_ClippedText.moc"
