/*
 * Checks NoteLayoutBudget's three static calls against fixed texts and the body font. affords
 * judges a whole note, affordsEdit judges an edited note from the span just inserted, and front
 * gives the shortened text shown for a note not laid out. Each data function pairs a text at a
 * bound with one a step past it, built from the string helpers at the top of the class. The edit
 * test requires affordsEdit to agree with affords on the whole edited text, so the two must apply
 * the same bounds.
 */
#include "EastAsianProse.h"
#include "RightToLeftProse.h"
#include "inspector/NoteLayoutBudget.h"
#include "widgets/UiStyle.h"

#include <QApplication>
#include <QTest>

// Which notes the Notes field lays out at once, and what shows of the others: every bound is
// met exactly at its limit and passed one step beyond it.
class NoteLayoutBudgetTest : public QObject
{
    Q_OBJECT

    static QString woman() { return QString::fromUtf8("\xF0\x9F\x91\xA9"); }
    // Two code points, each above U+FFFF, so four UTF-16 code units; 200 of them fill 800 code
    // units in the edit rows.
    static QString flag() { return QString::fromUtf8("\U0001F1EB\U0001F1F7"); }
    // Two code points per emoji; the rows expect 256 in a paragraph to pass, so each pair weighs
    // as one colour glyph.
    static QString thumbsUp() { return QString::fromUtf8("\U0001F44D\U0001F3FD"); }
    // A base letter followed by combining marks forms one cluster of marks + 1 code points, so
    // accented(31) is 32.
    static QString accented(int marks) { return QStringLiteral("a") + QString(marks, QChar(0x301)); }
    // The body-role font that every check passes, except colourFontFirst, which puts another
    // family in front of it.
    static QFont font() { return UiStyle::font(UiStyle::TextRole::body); }
    // breaks + 1 characters taking turns, starting with first: a run each.
    static QString alternating(QChar first, QChar second, int breaks)
    {
        QString text;
        // Runs breaks + 1 times, with even indices taking first: alternating('a', beh, 2) gives a,
        // beh, a, which has two breaks.
        for (int i = 0; i <= breaks; ++i)
            text += i % 2 ? second : first;
        return text;
    }

private slots:
    void affords_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("affords");
        const QString line = QStringLiteral("A line of words.\n"); // 17 code units
        QTest::newRow("empty") << QString() << true;
        // 3855 lines fill 3855 × 17 = 65535 code units, so one x brings the note to 65536, the
        // most allowed; the next row adds a second x for 65537.
        QTest::newRow("most code units") << line.repeated(3855) + QString(65536 - 3855 * 17, QLatin1Char('x')) << true;
        QTest::newRow("one code unit more")
            << line.repeated(3855) + QString(65537 - 3855 * 17, QLatin1Char('x')) << false;
        // The newline ends the 8192-code-unit paragraph, so "more" starts a new paragraph instead
        // of lengthening it.
        QTest::newRow("longest paragraph") << QString(8192, QLatin1Char('x')) + QStringLiteral("\nmore") << true;
        // CR LF ends the first paragraph, leaving 8193 x's in the second, one past the paragraph
        // bound.
        QTest::newRow("paragraph too long") << QStringLiteral("first\r\n") + QString(8193, QLatin1Char('x')) << false;
        QTest::newRow("cluster of 32 code points") << accented(31) << true;
        QTest::newRow("cluster of 33 code points") << accented(32) << false;
        QTest::newRow("256 colour glyphs in a paragraph") << woman().repeated(256) << true;
        QTest::newRow("257 colour glyphs in a paragraph") << woman().repeated(257) << false;
        // Forty paragraphs of 256 pass, so the colour glyph count restarts at each line break.
        QTest::newRow("256 colour glyphs in each paragraph") << (woman().repeated(256) + u'\n').repeated(40) << true;
        // 128 repeats of two glyphs joined by U+200D, plus one more glyph, make 257; joining does
        // not let a pair count as one.
        QTest::newRow("257 glyphs joined in pairs")
            << (woman() + QChar(0x200D) + woman() + QLatin1Char(' ')).repeated(128) + woman() << false;
        QTest::newRow("256 flags") << flag().repeated(256) << true;
        QTest::newRow("257 flags") << flag().repeated(257) << false;
        QTest::newRow("256 emoji with a skin tone") << thumbsUp().repeated(256) << true;
        QTest::newRow("257 emoji with a skin tone") << thumbsUp().repeated(257) << false;
        const QChar beh(0x628);
        // 161 characters alternating Latin and beh give 160 changes of direction inside a single
        // word, the most a paragraph may hold.
        QTest::newRow("160 run breaks of two directions") << alternating(u'a', beh, 160) << true;
        QTest::newRow("161 run breaks of two directions") << alternating(u'a', beh, 161) << false;
        // Eight such paragraphs, 1280 breaks in all, pass, so the break bound is per paragraph.
        QTest::newRow("160 run breaks in each paragraph") << (alternating(u'a', beh, 160) + u'\n').repeated(8) << true;
        // The isolate controls around one more beh push 158 breaks past the bound, as the row
        // expects false.
        QTest::newRow("an isolate in 160 breaks")
            << alternating(u'a', beh, 158) + QString::fromUtf8("\u2067\u0628\u2069") << false;
        QTest::newRow("160 breaks of digits and Arabic letters") << alternating(beh, u'1', 160) << true;
        QTest::newRow("161 breaks of digits and Arabic letters") << alternating(beh, u'1', 161) << false;
        QTest::newRow("161 breaks of digits and Hebrew letters") << alternating(QChar(0x5d0), u'1', 161) << false;
        QTest::newRow("161 breaks of Arabic digits and Latin letters") << alternating(u'a', QChar(0x661), 161) << false;
        // Latin next to Cyrillic keeps one direction, yet each change still counts, so changes of
        // script are breaks as well.
        QTest::newRow("160 breaks of Latin and Cyrillic letters") << alternating(u'a', QChar(0x430), 160) << true;
        QTest::newRow("161 breaks of Latin and Cyrillic letters") << alternating(u'a', QChar(0x430), 161) << false;
        QTest::newRow("161 breaks of Latin and Greek letters") << alternating(u'a', QChar(0x3b1), 161) << false;
        // 8015 x's plus 161 alternating letters make one word of 8176; the next row uses 8014 plus
        // 162, the same length, so only the break count differs.
        QTest::newRow("160 breaks at the end of a word of 8,176 letters")
            << QString(8015, u'x') + alternating(u'a', beh, 160) << true;
        QTest::newRow("161 breaks at the end of a word of 8,176 letters")
            << QString(8014, u'x') + alternating(u'a', beh, 161) << false;
        // Five words of 34 letters, 32 breaks each, and a word of 41 broken at its end.
        const QString brokenWords = (u'x' + alternating(u'a', beh, 32) + u' ').repeated(5);
        // The five words give 5 × 32 = 160 breaks, and the trailing 41 x's add none.
        QTest::newRow("160 breaks in words of 34 letters") << brokenWords + QString(41, u'x') << true;
        // Ending the last word with beh adds a 161st break, because a 41-letter word is long
        // enough for its breaks to count.
        QTest::newRow("161 breaks in words of 34 letters and 41") << brokenWords + QString(40, u'x') + beh << false;
        QTest::newRow("160 breaks of Latin and Hangul letters, one word")
            << alternating(u'a', QChar(0xd55c), 160) << true;
        QTest::newRow("161 breaks of Latin and Hangul letters, one word")
            << alternating(u'a', QChar(0xd55c), 161) << false;
        // Breaks where a word starts or ends count for nothing.
        QTest::newRow("Japanese prose, a paragraph of 8,192") << EastAsianProse::japanese(8192) << true;
        // 8192 characters alternating Han and Hiragana give 8191 breaks yet pass.
        QTest::newRow("Han and Hiragana taking turns, a paragraph of 8,192")
            << alternating(QChar(0x65e5), QChar(0x306e), 8191) << true;
        QTest::newRow("Chinese with Latin words, a paragraph of 8,192")
            << EastAsianProse::chineseWithLatin(8192) << true;
        QTest::newRow("Korean with Han, a paragraph of 8,192") << EastAsianProse::koreanWithHan(8192) << true;
        // Four code units repeated 2048 times fill the 8192 bound with 4096 one-letter words, so
        // every change of direction falls at a word edge.
        QTest::newRow("one-letter words of two directions, a paragraph of 8,192")
            << QString::fromUtf8("a \u0628 ").repeated(2048) << true;
        // So do breaks inside words too short to span lines, however many.
        QTest::newRow("Arabic prose with dates and prices, a paragraph of 8,192")
            << RightToLeftProse::arabic(8192) << true;
        QTest::newRow("Hebrew prose with dates and prices, a paragraph of 8,192")
            << RightToLeftProse::hebrew(8192) << true;
        QTest::newRow("Hebrew and Arabic with English words, a paragraph of 8,192")
            << RightToLeftProse::mixed(8192) << true;
        // 248 words of 32 letters, each with a space, fill 8184 code units with 248 × 31 = 7688
        // breaks. They pass because no word is over 32 letters.
        QTest::newRow("words of 32 letters of two directions, a paragraph of 8,192")
            << (alternating(u'a', beh, 31) + u' ').repeated(248) << true;
        QTest::newRow("words of 32 letters of digits and Arabic, a paragraph of 8,192")
            << (alternating(beh, u'1', 31) + u' ').repeated(248) << true;
        QTest::newRow("words of 32 Latin and Cyrillic letters, a paragraph of 8,192")
            << (alternating(u'a', QChar(0x430), 31) + u' ').repeated(248) << true;
        QTest::newRow("words of 32 Latin and Hangul letters, a paragraph of 8,192")
            << (alternating(u'a', QChar(0xd55c), 31) + u' ').repeated(248) << true;
        // With one letter more, 240 words of 33 letters and 32 breaks each, the breaks count and
        // go far past 160.
        QTest::newRow("words of 33 letters of two directions, a paragraph of 8,192")
            << (alternating(u'a', beh, 32) + u' ').repeated(240) << false;
    }
    void affords()
    {
        QFETCH(QString, note);
        QFETCH(bool, affords);
        QCOMPARE(NoteLayoutBudget::affords(note, font()), affords);
    }

    // An edit of a note within the bounds is weighed by the paragraphs it touches, as the
    // whole edited note would be.
    void affordsEdit_data()
    {
        QTest::addColumn<QString>("note"); // within the bounds
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("affords");
        // One short of the paragraph bound, so a single inserted letter lands exactly on it.
        const QString x(8191, u'x');
        const QString fiveThousand(5000, u'x');
        // The middle paragraph spans indices 2 to 8192, so 4000 falls inside it and the insert
        // makes it 8192.
        QTest::newRow("letter into a paragraph with room") << "a\n" + x + "\nb" << 4000 << 0 << "y" << true;
        QTest::newRow("letter into a full paragraph") << "a\n" + x + "y\nb" << 4000 << 0 << "y" << false;
        // Inserting at 8192, just before the CR, lengthens the paragraph that ends there to 8193.
        QTest::newRow("letter at the end of a full paragraph") << x + "y\r\nb" << 8192 << 0 << "y" << false;
        // Removing the CR LF at 5000 joins two paragraphs of 5000 into one of 10000.
        QTest::newRow("CR LF removed between long paragraphs")
            << fiveThousand + "\r\n" + fiveThousand << 5000 << 2 << "" << false;
        QTest::newRow("CR LF removed between short paragraphs") << "ab\r\ncd\nef" << 2 << 2 << "" << true;
        // Each flag() is 4 code units, so index 800 is the lone CR. Removing it joins 400 flags in
        // one paragraph, past 256, which shows that a lone CR also divides paragraphs.
        QTest::newRow("lone CR removed between 200 flags each")
            << flag().repeated(200) + u'\r' + flag().repeated(200) << 800 << 1 << "" << false;
        QTest::newRow("U+2029 removed between 100 flags each")
            << flag().repeated(100) + QChar(QChar::ParagraphSeparator) + flag().repeated(100) << 400 << 1 << "" << true;
        // accented(20) is 21 code points, so index 21 is the b; removing it leaves 'a' with 40
        // marks, one cluster of 41.
        QTest::newRow("letter between accents removed")
            << accented(20) + QStringLiteral("b") + QString(20, QChar(0x301)) << 21 << 1 << "" << false;
        // Each paragraph is 'a', 60 beh-a pairs and a newline, 122 code units holding 120 breaks.
        // Index 121 is the first newline, and removing it gives 240 breaks in one word.
        QTest::newRow("line break between changes of direction removed")
            << (QStringLiteral("a") + QString::fromUtf8("\u0628a").repeated(60) + u'\n').repeated(2) << 121 << 1 << ""
            << false;
        // Eight paragraphs of 8001 plus 1528 x's fill exactly 65536 code units, so one inserted
        // newline makes 65537.
        QTest::newRow("line break past the size")
            << (QString(8000, u'x') + u'\n').repeated(8) + QString(65536 - 8 * 8001, u'x') << 0 << 0 << "\n"
            << false;
        // Index 850 starts the 51st line; its 17 code units are replaced by two 100-letter
        // paragraphs joined by CR LF.
        QTest::newRow("lines pasted into the middle")
            << (QStringLiteral("A line of words.\n").repeated(100)) << 850 << 17
            << QString(100, u'y') + QStringLiteral("\r\n") + QString(100, u'z') << true;
        QTest::newRow("a paragraph split") << QString(8192, u'x') << 4096 << 0 << "\n" << true;
    }
    void affordsEdit()
    {
        QFETCH(QString, note);
        QFETCH(int, from);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(bool, affords);
        // Every row's starting note must pass before the edit is weighed.
        QVERIFY(NoteLayoutBudget::affords(note, font()));
        // Applies the edit: keeps the first from code units, adds inserted, then skips removed
        // code units of the rest.
        const QString edited = note.left(from) + inserted + note.mid(from + removed);
        QCOMPARE(NoteLayoutBudget::affords(edited, font()), affords);
        // The span passed is where the inserted text sits in the edited note; for a pure removal
        // it is empty, from to from.
        QCOMPARE(NoteLayoutBudget::affordsEdit(edited, from, from + inserted.size(), font()), affords);
    }

    // A field whose font puts the colour emoji font first still counts its colour glyphs.
    void colourFontFirst()
    {
        QFont emojiFirst = font();
        // A colour emoji family comes first, with the body font's own family as the fallback.
        emojiFirst.setFamilies({ QStringLiteral("Noto Color Emoji"), font().family() });
        QVERIFY(NoteLayoutBudget::affords(woman().repeated(256), emojiFirst));
        QVERIFY(!NoteLayoutBudget::affords(woman().repeated(257), emojiFirst));
        // 2000 short paragraphs, 22000 code units with no colour glyphs, still pass with that
        // family first.
        QVERIFY(NoteLayoutBudget::affords(QStringLiteral("Plain words,\nand more\n").repeated(1000), emojiFirst));
    }

    void front_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("front");
        QTest::newRow("short note, whole") << QStringLiteral("Short\nnote") << QStringLiteral("Short\nnote");
        // A long note is cut to its first 1024 code units and given an ellipsis.
        QTest::newRow("long note") << QString(5000, QLatin1Char('x')) << QString(1024, QLatin1Char('x')) + u'…';
        // The cut follows 'a' and 31 marks, so the cluster is kept to 32 code points well before
        // 1024.
        QTest::newRow("cluster cut") << QStringLiteral("b ") + accented(2000000)
                                     << QStringLiteral("b ") + accented(31) + u'…';
        const QString joined = woman() + QChar(0x200D);
        // woman() plus U+200D is two code points, so 16 repeats give the same 32-code-point
        // cluster bound.
        QTest::newRow("joined emoji") << joined.repeated(600000) << joined.repeated(16) + u'…';
        // front keeps 128 colour glyphs, fewer than the 256 that affords allows in a paragraph.
        QTest::newRow("colour glyphs") << woman().repeated(200) << woman().repeated(128) + u'…';
        QTest::newRow("colour glyphs over lines")
            << (woman() + u'\n').repeated(200) << (woman() + u'\n').repeated(128) + u'…';
        const QChar beh(0x628);
        // Inside one long word, front keeps 81 characters (80 breaks) and then the ellipsis.
        QTest::newRow("run breaks inside a word") << alternating(u'a', beh, 2000) << alternating(u'a', beh, 80) + u'…';
        // Each repeat is 10 code units of short words, so the 1024 cut comes before any other
        // bound.
        const QString twoDirections = QString::fromUtf8("word \u0643\u0644\u0645\u0629 ").repeated(200);
        QTest::newRow("words of two directions") << twoDirections << twoDirections.left(1024) + u'…';
        // woman() takes two code units, so keeping it would end at 1025; the cut stops at 1023 and
        // does not split the pair.
        QTest::newRow("pair kept whole at the cut")
            << QString(1023, QLatin1Char('x')) + woman() << QString(1023, QLatin1Char('x')) + u'…';
    }
    void front()
    {
        QFETCH(QString, note);
        QFETCH(QString, front);
        QCOMPARE(NoteLayoutBudget::front(note, font()), front);
    }
};

// QTEST_MAIN builds main with a QApplication, since QApplication is included, which the font-based
// checks rely on.
QTEST_MAIN(NoteLayoutBudgetTest)
#include "tst_NoteLayoutBudget.moc"
