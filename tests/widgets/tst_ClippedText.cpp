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
};

QTEST_MAIN(ClippedTextTest)
#include "tst_ClippedText.moc"
