#include "widgets/TextCost.h"

#include <QGlyphRun>
#include <QRandomGenerator>
#include <QTest>
#include <QTextLayout>

// What a text costs the text engine, per paragraph where the engine's work is: its longest
// paragraph and cluster, its colour glyphs and the breaks between the runs it shapes one by one
// (as Qt's engine itemizes the text: by bidi level, digits included, and by script).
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
        QTest::addColumn<int>("runBreaks");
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
        QTest::newRow("letters of two directions, the space taking the first's script")
            << QStringLiteral("a") + beh + QStringLiteral(" a") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("breaks of the most broken paragraph")
            << QStringLiteral("a") + beh + QStringLiteral("a\n") + beh + QStringLiteral("a") << qsizetype(3) << 1 << 0
            << 2;
        QTest::newRow("spaces and punctuation between right-to-left letters break nothing")
            << beh + QStringLiteral(", ") + beh << qsizetype(4) << 1 << 0 << 0;
        QTest::newRow("digits beside right-to-left letters are a run of their own")
            << beh + QStringLiteral(" 12 ") + beh << qsizetype(6) << 1 << 0 << 2;
        QTest::newRow("European digits between Arabic letters")
            << QString::fromUtf8("1\u06281\u0628") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("European digits between Hebrew letters")
            << QString::fromUtf8("1\u05d01\u05d0") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("Arabic digits between Latin letters")
            << QString::fromUtf8("\u0661a\u0661a") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("a price and a date are one run each")
            << beh + QStringLiteral(" $12.50 ") + beh + QStringLiteral(" 12/05/2024") << qsizetype(21) << 1 << 0 << 3;
        QTest::newRow("Latin and Cyrillic letters")
            << QString::fromUtf8("a\u0430a\u0430") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("Latin and Greek letters") << QString::fromUtf8("a\u03b1a\u03b1") << qsizetype(4) << 1 << 0 << 3;
        QTest::newRow("words of two scripts, spaces between")
            << QString::fromUtf8("word \u0441\u043b\u043e\u0432\u043e word") << qsizetype(15) << 1 << 0 << 2;
        QTest::newRow("marks stay with their letter")
            << QString::fromUtf8("\u0430\u0301\u0431 \u0939\u093f\u0928\u094d\u0926\u0940") << qsizetype(10) << 4 << 0
            << 1;
        QTest::newRow("a tab is a run of its own") << QStringLiteral("a\tb") << qsizetype(3) << 1 << 0 << 2;
        QTest::newRow("an isolate opens and closes a run")
            << QStringLiteral("a") + QChar(0x2067) + beh + QChar(0x2069) << qsizetype(4) << 1 << 0 << 3;
    }
    void figures()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, longestParagraph);
        QFETCH(int, codePoints);
        QFETCH(int, colourGlyphs);
        QFETCH(int, runBreaks);
        const TextCost cost = TextCost::of(text, QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(cost.codeUnits(), text.size());
        QCOMPARE(cost.longestParagraph(), longestParagraph);
        QCOMPARE(cost.mostCodePointsInACluster(), codePoints);
        QCOMPARE(cost.mostColourGlyphsInAParagraph(), colourGlyphs);
        QCOMPARE(cost.mostRunBreaksInAParagraph(), runBreaks);
    }

    // The run breaks counted are where Qt's engine breaks a line into runs of glyphs (one per
    // run, all in one font here), over mixes of letters of four scripts and two directions,
    // European and Arabic digits, spaces, separators, terminators and marks.
    void runBreaksAreTheTextEngines()
    {
        const QFont font(QStringLiteral("DejaVu Sans"));
        const QString characters = QString::fromUtf8("ab\u0430\u03b1\u0628\u05d01\u0661\u06f1 ,.$%-+/:\u0301\u064e");
        QRandomGenerator random(42);
        for (int i = 0; i < 2000; ++i) {
            QString text;
            for (int length = 1 + random.bounded(10); text.size() < length;)
                text += characters.at(random.bounded(int(characters.size())));
            QTextLayout layout(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(1e6);
            layout.endLayout();
            QVERIFY2(
                TextCost::of(text, font).mostRunBreaksInAParagraph() == line.glyphRuns().size() - 1, qPrintable(text));
        }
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
