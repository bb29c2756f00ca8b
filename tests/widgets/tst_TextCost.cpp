#include "widgets/TextCost.h"

#include <QTest>

// What a text costs the text engine, per paragraph where the engine's work is: its longest
// paragraph and cluster, its colour glyphs and its changes of direction.
class TextCostTest : public QObject
{
    Q_OBJECT

    static QString woman() { return QString::fromUtf8("\U0001F469"); }

private slots:
    void figures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("longestParagraph");
        QTest::addColumn<int>("codePoints");
        QTest::addColumn<int>("colourGlyphs");
        QTest::addColumn<int>("directionChanges");
        const QString beh(QChar(0x628));
        QTest::newRow("words") << QStringLiteral("two words\nand more") << qsizetype(9) << 1 << 0 << 0;
        QTest::newRow("a carriage return and line feed end one paragraph")
            << QStringLiteral("ab\r\ncde\rf") << qsizetype(3) << 1 << 0 << 0;
        QTest::newRow("a letter under accents")
            << QStringLiteral("e") + QString(5, QChar(0x301)) << qsizetype(6) << 6 << 0 << 0;
        QTest::newRow("a flag is one glyph")
            << QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA") << qsizetype(8) << 2 << 2 << 0;
        QTest::newRow("an emoji with its skin tone is one glyph")
            << QString::fromUtf8("\U0001F44D\U0001F3FD") << qsizetype(4) << 2 << 1 << 0;
        QTest::newRow("joined emoji are a glyph each")
            << woman() + QChar(0x200D) + woman() << qsizetype(5) << 3 << 2 << 0;
        QTest::newRow("colour glyphs of the fullest paragraph")
            << woman().repeated(3) + u'\n' + woman().repeated(2) << qsizetype(6) << 1 << 3 << 0;
        QTest::newRow("letters of two directions")
            << QStringLiteral("a") + beh + QStringLiteral(" a") << qsizetype(4) << 1 << 0 << 2;
        QTest::newRow("changes of the most changing paragraph")
            << QStringLiteral("a") + beh + QStringLiteral("a\n") + beh + QStringLiteral("a") << qsizetype(3) << 1 << 0
            << 2;
        QTest::newRow("digits and spaces change nothing")
            << beh + QStringLiteral(" 12 ") + beh << qsizetype(6) << 1 << 0 << 0;
        QTest::newRow("an isolate opens and closes a run")
            << QStringLiteral("a") + QChar(0x2067) + beh + QChar(0x2069) << qsizetype(4) << 1 << 0 << 3;
    }
    void figures()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, longestParagraph);
        QFETCH(int, codePoints);
        QFETCH(int, colourGlyphs);
        QFETCH(int, directionChanges);
        const TextCost cost = TextCost::of(text, QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(cost.codeUnits(), text.size());
        QCOMPARE(cost.longestParagraph(), longestParagraph);
        QCOMPARE(cost.mostCodePointsInACluster(), codePoints);
        QCOMPARE(cost.mostColourGlyphsInAParagraph(), colourGlyphs);
        QCOMPARE(cost.mostDirectionChangesInAParagraph(), directionChanges);
    }

    void drawsNothing_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("nothing");
        QTest::newRow("combining accents") << QString(3, QChar(0x301)) << true;
        QTest::newRow("zero-width space and joiner") << QString::fromUtf8("\u200B\u200D") << true;
        QTest::newRow("variation selector") << QString(QChar(0xFE0F)) << true;
        QTest::newRow("tags") << QString::fromUtf8("\U000E0067\U000E0062") << true;
        QTest::newRow("enclosing keycap") << QString(QChar(0x20E3)) << true;
        QTest::newRow("a letter") << QStringLiteral("a") << false;
        QTest::newRow("a vowel sign that takes room") << QString(QChar(0x93E)) << false;
        QTest::newRow("accents after a letter") << QStringLiteral("e") + QChar(0x301) << false;
    }
    void drawsNothing()
    {
        QFETCH(QString, part);
        QFETCH(bool, nothing);
        QCOMPARE(TextCost::drawsNothing(QStringView(part)), nothing);
    }
};

QTEST_MAIN(TextCostTest)
#include "tst_TextCost.moc"
