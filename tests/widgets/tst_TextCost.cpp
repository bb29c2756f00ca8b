#include "widgets/TextCost.h"

#include <QGlyphRun>
#include <QRandomGenerator>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

// What a text costs the text engine, per paragraph where the engine's work is: its longest
// paragraph and cluster, its colour glyphs and the breaks between the runs it shapes one by one
// (as Qt's engine itemizes the text: by bidi level, digits included, and by script), all of them
// and those inside words, where no line may start.
class TextCostTest : public QObject
{
    Q_OBJECT

    static QString woman() { return QString::fromUtf8("\U0001F469"); }
    static qsizetype glyphRunsInOneLine(const QString &text, const QFont &font)
    {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        return line.glyphRuns().size();
    }
    static QString japanese()
    {
        return QString::fromUtf8("今日は良い天気ですね。カタカナとひらがなと漢字を混ぜた文章です。");
    }

private slots:
    void figures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("longestParagraph");
        QTest::addColumn<int>("codePoints");
        QTest::addColumn<int>("colourGlyphs");
        QTest::addColumn<int>("runBreaks");
        QTest::addColumn<int>("runBreaksInWords");
        const QString beh(QChar(0x628));
        QTest::newRow("words") << QStringLiteral("two words\nand more") << qsizetype(9) << 1 << 0 << 0 << 0;
        QTest::newRow("a carriage return and line feed end one paragraph")
            << QStringLiteral("ab\r\ncde\rf") << qsizetype(3) << 1 << 0 << 0 << 0;
        QTest::newRow("a letter under accents")
            << QStringLiteral("e") + QString(5, QChar(0x301)) << qsizetype(6) << 6 << 0 << 0 << 0;
        QTest::newRow("a flag is one glyph")
            << QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA") << qsizetype(8) << 2 << 2 << 0 << 0;
        QTest::newRow("an emoji with its skin tone is one glyph")
            << QString::fromUtf8("\U0001F44D\U0001F3FD") << qsizetype(4) << 2 << 1 << 0 << 0;
        QTest::newRow("joined emoji are a glyph each")
            << woman() + QChar(0x200D) + woman() << qsizetype(5) << 3 << 2 << 0 << 0;
        QTest::newRow("colour glyphs of the fullest paragraph")
            << woman().repeated(3) + u'\n' + woman().repeated(2) << qsizetype(6) << 1 << 3 << 0 << 0;
        QTest::newRow("letters of two directions, the space taking the first's script")
            << QStringLiteral("a") + beh + QStringLiteral(" a") << qsizetype(4) << 1 << 0 << 3 << 1;
        QTest::newRow("breaks of the most broken paragraph")
            << QStringLiteral("a") + beh + QStringLiteral("a\n") + beh + QStringLiteral("a") << qsizetype(3) << 1 << 0
            << 2 << 2;
        QTest::newRow("spaces and punctuation between right-to-left letters break nothing")
            << beh + QStringLiteral(", ") + beh << qsizetype(4) << 1 << 0 << 0 << 0;
        QTest::newRow("digits beside right-to-left letters are a run of their own")
            << beh + QStringLiteral(" 12 ") + beh << qsizetype(6) << 1 << 0 << 2 << 0;
        QTest::newRow("European digits between Arabic letters")
            << QString::fromUtf8("1\u06281\u0628") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("European digits between Hebrew letters")
            << QString::fromUtf8("1\u05d01\u05d0") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("Arabic digits between Latin letters")
            << QString::fromUtf8("\u0661a\u0661a") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("a price and a date are one run each")
            << beh + QStringLiteral(" $12.50 ") + beh + QStringLiteral(" 12/05/2024") << qsizetype(21) << 1 << 0 << 3
            << 1;
        QTest::newRow("Latin and Cyrillic letters")
            << QString::fromUtf8("a\u0430a\u0430") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("Latin and Greek letters")
            << QString::fromUtf8("a\u03b1a\u03b1") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("words of two scripts, spaces between")
            << QString::fromUtf8("word \u0441\u043b\u043e\u0432\u043e word") << qsizetype(15) << 1 << 0 << 2 << 0;
        QTest::newRow("marks stay with their letter")
            << QString::fromUtf8("\u0430\u0301\u0431 \u0939\u093f\u0928\u094d\u0926\u0940") << qsizetype(10) << 4 << 0
            << 1 << 0;
        QTest::newRow("a tab is a run of its own, where a line may start")
            << QStringLiteral("a\tb") << qsizetype(3) << 1 << 0 << 2 << 0;
        QTest::newRow("an isolate opens and closes a run")
            << QStringLiteral("a") + QChar(0x2067) + beh + QChar(0x2069) << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("Han and Hiragana taking turns, a line may start at each")
            << QString::fromUtf8("\u65e5\u306e\u65e5\u306e") << qsizetype(4) << 1 << 0 << 3 << 0;
        QTest::newRow("Japanese prose") << japanese() << qsizetype(32) << 1 << 0 << 13 << 0;
        QTest::newRow("Chinese with Latin words")
            << QString::fromUtf8("\u7528Qt\u6846\u67b6") << qsizetype(5) << 1 << 0 << 2 << 0;
        QTest::newRow("Korean beside Han, a line may start between")
            << QString::fromUtf8("\u97d3\u570b\u8a9e\ub97c") << qsizetype(4) << 1 << 0 << 1 << 0;
        QTest::newRow("Korean and Latin letters make one word")
            << QString::fromUtf8("a\ud55ca\ud55c") << qsizetype(4) << 1 << 0 << 3 << 3;
        QTest::newRow("a line may start after white space, even after an opening bracket")
            << QString::fromUtf8("a( \u0431") << qsizetype(4) << 1 << 0 << 1 << 0;
        QTest::newRow("no line starts after a no-break space")
            << QString::fromUtf8("a\u00a0\u0431") << qsizetype(3) << 1 << 0 << 1 << 1;
    }
    void figures()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, longestParagraph);
        QFETCH(int, codePoints);
        QFETCH(int, colourGlyphs);
        QFETCH(int, runBreaks);
        QFETCH(int, runBreaksInWords);
        const TextCost cost = TextCost::of(text, QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(cost.codeUnits(), text.size());
        QCOMPARE(cost.longestParagraph(), longestParagraph);
        QCOMPARE(cost.mostCodePointsInACluster(), codePoints);
        QCOMPARE(cost.mostColourGlyphsInAParagraph(), colourGlyphs);
        QCOMPARE(cost.mostRunBreaksInAParagraph(), runBreaks);
        QCOMPARE(cost.mostRunBreaksInWordsOfAParagraph(), runBreaksInWords);
    }

    // Only the breaks inside words longer than TextCost::longestShortWord count as costly: the
    // engine walks a shorter word's runs once or twice, wherever the lines end.
    void runBreaksInLongWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("runBreaksInLongWords");
        const QString beh(QChar(0x628));
        const QString shortWord = (QStringLiteral("a") + beh).repeated(16); // 31 breaks
        const QString longWord = shortWord + QStringLiteral("a"); // 32
        QTest::newRow("a word of 32 letters broken at every letter") << shortWord << 0;
        QTest::newRow("a word of 33 letters broken at every letter") << longWord << 32;
        QTest::newRow("short words broken at every letter") << (shortWord + u' ').repeated(20) << 0;
        QTest::newRow("short words and a long one") << (shortWord + u' ').repeated(20) + longWord << 32;
        QTest::newRow("a long word broken at its end") << QString(40, u'x') + beh << 1;
        QTest::newRow("long words of the most broken paragraph")
            << longWord + u' ' + longWord + u'\n' + longWord + u'\n' + shortWord << 64;
        QTest::newRow("a date and a price in right-to-left text")
            << beh + QStringLiteral(" \u05d1-12/05/2024, (15%) ") + beh << 0;
        QTest::newRow("a date in a long right-to-left word")
            << QString(40, QChar(0x5d0)) + QStringLiteral("12/05/2024") << 1;
    }
    void runBreaksInLongWords()
    {
        QFETCH(QString, text);
        QFETCH(int, runBreaksInLongWords);
        const TextCost cost = TextCost::of(text, QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(cost.mostRunBreaksInLongWordsOfAParagraph(), runBreaksInLongWords);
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
            QVERIFY2(TextCost::of(text, font).mostRunBreaksInAParagraph() == glyphRunsInOneLine(text, font) - 1,
                qPrintable(text));
        }
    }

    // The runs counted are the engine's on mixes with Han, kana and Hangul too, and so are those
    // counted inside words. Laid out in lines as narrow as can be, each line holds one word and
    // the white space after it, so the glyph runs of a line but its first start inside a word
    // (white space at a line's end makes none). One font draws every character here (another's
    // glyphs would make runs of their own); the mixes hold the white space and punctuation lines
    // wrap around, but tabs, which make no glyph runs. No line starts with a mark, which takes no
    // room: the engine wraps only a line that is too wide.
    void runBreaksInWordsAreTheTextEngines()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString mixes[] = {
            QString::fromUtf8("ab\u0430\u0628\u05d01\u0661 ,.$%-/\u0301\u00a0\u3000日本のカナょー。、한글ㄱ㈀ힰ"),
            // Brackets take the direction of what they enclose, which the runs counted leave out.
            QString::fromUtf8("ab\u0430\u03b11 ,.$%-/(\u0301\u00a0\u3000日本のカナょー。、「」한글ㄱ"),
        };
        QRandomGenerator random(7);
        for (const QString &characters : mixes) {
            for (int i = 0; i < 2000; ++i) {
                QString text;
                for (int length = 1 + random.bounded(12); text.size() < length;) {
                    const QChar c = characters.at(random.bounded(int(characters.size())));
                    if (c.category() != QChar::Mark_NonSpacing || !(text.isEmpty() || text.back().isSpace()))
                        text += c;
                }
                QTextLayout layout(text, font);
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                    line.setLineWidth(0);
                layout.endLayout();
                qsizetype inWords = 0;
                for (int l = 0; l < layout.lineCount(); ++l) // none for white space
                    inWords += std::max(qsizetype(0), layout.lineAt(l).glyphRuns().size() - 1);
                const TextCost cost = TextCost::of(text, font);
                QVERIFY2(cost.mostRunBreaksInWordsOfAParagraph() == inWords, qPrintable(text));
                QVERIFY2(cost.mostRunBreaksInAParagraph() == glyphRunsInOneLine(text, font) - 1, qPrintable(text));
            }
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
