/*
 * Tests the emoji picker widget and the EmojiText::typedEmoji rule with Qt Test. Each widget test
 * builds a Stored fixture. Its onSelect callback records every reported choice and writes it back
 * into the picker, so a test can check both the call list and what the face button, paste field,
 * clear button and grid show. The data-driven rows trace how typed text is cut to its first two
 * user-perceived characters. Later tests cover the fixed default list, exact-match highlighting,
 * room for the placeholder at two font sizes, and the emoji font on every widget that shows an
 * emoji.
 */
#include "draw/CanvasFont.h"
#include "inspector/EmojiPicker.h"
#include "inspector/EmojiText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

// The emoji picker: the typed-text rule by user-perceived characters, the grid, the clear button.
class EmojiPickerTest : public QObject
{
    Q_OBJECT

    // A picker whose creator stores every choice and passes it back, as the node form does.
    struct Stored
    {
        EmojiPicker picker;
        QList<std::optional<QString>> calls;
        explicit Stored(std::optional<QString> start = std::nullopt)
        {
            // The starting emoji is set before the callback is installed, so it never appears in
            // calls; only later choices are recorded.
            picker.setEmoji(start);
            // Writing each reported choice back with setEmoji keeps the picker showing what was
            // stored, as the tests then read from the face button and field.
            picker.setOnSelect([this](const std::optional<QString> &e) {
                calls << e;
                picker.setEmoji(e);
            });
            // The picker is shown so the field can take focus for key clicks and the isHidden
            // checks on its children reflect a live widget.
            picker.show();
        }
    };

private slots:
    // The none column is true when typedEmoji returns nullopt; selected is only compared when a
    // value comes back.
    void typedEmoji_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("none");
        const QString thumbs = QStringLiteral("👍");
        const QString toned = QStringLiteral("👍🏽");
        const QString flag = QStringLiteral("🇩🇪");
        const QString family = QStringLiteral("👨‍👩‍👧");
        // Empty text gives no emoji at all, not an empty string.
        QTest::newRow("empty") << ""
                               << "" << true;
        QTest::newRow("one letter") << "a"
                                    << "a" << false;
        QTest::newRow("two letters") << "ab"
                                     << "ab" << false;
        // Three plain letters keep the first two: "abc" becomes "ab".
        QTest::newRow("three letters") << "abc"
                                       << "ab" << false;
        QTest::newRow("three thumbs") << thumbs + thumbs + thumbs << thumbs + thumbs << false;
        QTest::newRow("skin tone is one") << toned + toned + toned << toned + toned << false;
        QTest::newRow("flag is one") << flag + flag + flag << flag + flag << false;
        // The joined family sequence counts as one character, so with "xy" after it only "x" fits
        // as the second.
        QTest::newRow("joined family is one") << family + "xy" << family + "x" << false;
        // "e" plus U+0301 forms one character, so the text holds three (é, é, e) and the last
        // plain "e" is dropped.
        QTest::newRow("accent joins its letter")
            << QString::fromUtf8("e\u0301e\u0301e") << QString::fromUtf8("e\u0301e\u0301") << false;
        // The heart with U+FE0F is one character and "z" the second, so only "!" is cut.
        QTest::newRow("variation selector stays")
            << QString::fromUtf8("\u2764\uFE0Fz!") << QString::fromUtf8("\u2764\uFE0Fz") << false;
    }
    void typedEmoji()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(bool, none);
        const std::optional<QString> got = EmojiText::typedEmoji(typed);
        QCOMPARE(!got.has_value(), none);
        if (got)
            QCOMPARE(*got, selected);
    }

    void defaultListIsFixed()
    {
        const QStringList &e = EmojiPicker::defaultEmojis();
        // Building a QSet from the list and checking its size is still 32 proves no entry repeats.
        QCOMPARE(e.size(), 32);
        QCOMPARE(QSet<QString>(e.cbegin(), e.cend()).size(), 32);
        QCOMPARE(e.at(0), QStringLiteral("🎯"));
        QCOMPARE(e.at(31), QStringLiteral("🤖"));
        // These three entries carry the U+FE0F selector; the message names the index that failed.
        for (int i : { 16, 18, 24 })
            QVERIFY2(e.at(i).endsWith(QChar(0xFE0F)), qPrintable(QString::number(i)));
        QCOMPARE(e.at(16), QString::fromUtf8("\u2764\uFE0F"));
    }

    void withoutEmoji()
    {
        Stored s;
        // With no emoji the face button shows a full-width plus sign, and the clear button stays
        // hidden.
        QCOMPARE(s.picker.faceButton()->text(), QStringLiteral("＋"));
        QVERIFY(s.picker.field()->text().isEmpty());
        QVERIFY(s.picker.clearButton()->isHidden());
        QVERIFY(s.picker.highlightedEmoji().isEmpty());
        QVERIFY(!s.picker.isGridShown());
    }

    void presentButEmptyEmoji()
    {
        // An empty string is a present emoji, unlike nullopt: the face is blank but the clear
        // button shows.
        Stored s { QString() };
        QCOMPARE(s.picker.faceButton()->text(), QString());
        QVERIFY(!s.picker.clearButton()->isHidden());
        QVERIFY(s.picker.highlightedEmoji().isEmpty());
    }

    void typingKeepsTwoCharacters()
    {
        Stored s;
        s.picker.field()->setFocus();
        QTest::keyClick(s.picker.field(), Qt::Key_A);
        QTest::keyClick(s.picker.field(), Qt::Key_B);
        QTest::keyClick(s.picker.field(), Qt::Key_C);
        // The third key reports "ab" again, because the callback receives the already-cut text and
        // not "abc".
        QCOMPARE(s.calls, (QList<std::optional<QString>> { "a", "ab", "ab" }));
        QCOMPARE(s.picker.field()->text(), QStringLiteral("ab"));
        QCOMPARE(s.picker.faceButton()->text(), QStringLiteral("ab"));
        // Deleting everything removes the emoji, as the clear button does.
        QTest::keyClick(s.picker.field(), Qt::Key_Backspace);
        // Two backspaces go "ab" to "a" to empty, and empty text reports nullopt.
        QTest::keyClick(s.picker.field(), Qt::Key_Backspace);
        QCOMPARE(s.calls.last(), std::nullopt);
        QVERIFY(s.picker.clearButton()->isHidden());
    }

    void gridPicksAndCloses()
    {
        Stored s(QStringLiteral("🚀"));
        QTest::mouseClick(s.picker.faceButton(), Qt::LeftButton);
        QVERIFY(s.picker.isGridShown());
        QCOMPARE(s.picker.highlightedEmoji(), QStringLiteral("🚀"));
        QVERIFY(s.picker.cell(QStringLiteral("🚀"))->property("highlighted").toBool());
        // Picking the current emoji reports it again and closes the grid.
        QTest::mouseClick(s.picker.cell(QStringLiteral("🚀")), Qt::LeftButton);
        QCOMPARE(s.calls, (QList<std::optional<QString>> { QStringLiteral("🚀") }));
        QVERIFY(!s.picker.isGridShown());
        // Reopening the grid and picking another cell makes it the stored emoji and the face text.
        QTest::mouseClick(s.picker.faceButton(), Qt::LeftButton);
        QTest::mouseClick(s.picker.cell(QStringLiteral("💡")), Qt::LeftButton);
        QCOMPARE(s.picker.emoji(), QStringLiteral("💡"));
        QCOMPARE(s.picker.faceButton()->text(), QStringLiteral("💡"));
    }

    void clearingLeavesTheGridOpen()
    {
        Stored s(QStringLiteral("💡"));
        QTest::mouseClick(s.picker.faceButton(), Qt::LeftButton);
        QTest::mouseClick(s.picker.clearButton(), Qt::LeftButton);
        // Clearing reports nullopt once and, unlike picking a cell, leaves the grid open.
        QCOMPARE(s.calls, (QList<std::optional<QString>> { std::nullopt }));
        QVERIFY(s.picker.isGridShown());
        QCOMPARE(s.picker.faceButton()->text(), QStringLiteral("＋"));
    }

    void highlightComparesExactly()
    {
        Stored s(QString::fromUtf8("\u2764")); // a heart without the variation selector
        QTest::mouseClick(s.picker.faceButton(), Qt::LeftButton);
        // Highlighting needs an exact string match, so the heart without U+FE0F marks no cell.
        QVERIFY(s.picker.highlightedEmoji().isEmpty());
        QVERIFY(!s.picker.cell(QString::fromUtf8("\u2764\uFE0F"))->property("highlighted").toBool());
    }

    // The paste field shows its placeholder whole, at the desktop's text size and at a larger
    // one: the room for text inside its frame takes the placeholder's width.
    void pasteFieldShowsItsPlaceholder_data()
    {
        QTest::addColumn<int>("desktopPixels"); // 0: the desktop's own text size
        QTest::newRow("desktop text") << 0;
        QTest::newRow("larger desktop text") << 20;
    }

    void pasteFieldShowsItsPlaceholder()
    {
        QFETCH(int, desktopPixels);
        const QFont desktop = QApplication::font();
        // QVERIFY and QCOMPARE return early on failure, so the guard restores the application font
        // for later rows and tests either way.
        const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
        if (desktopPixels > 0) {
            QFont larger = desktop;
            larger.setPixelSize(desktopPixels);
            QApplication::setFont(larger);
        }
        Stored s;
        const QLineEdit *field = s.picker.field();
        QCOMPARE(field->placeholderText(), QStringLiteral("paste"));
        // The style option is built as the line edit builds its own, so the style reports the same
        // contents rectangle the field paints into.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        constexpr int lineEditMargin = 2; // the field's own, on each side
        // For example, a contents width of 60 px leaves 56 px of room after the 2 px margin on
        // each side.
        const int room = contents.width() - 2 * lineEditMargin;
        const int text = QFontMetrics(field->font()).horizontalAdvance(field->placeholderText());
        // The room must fit the placeholder plus the width of one "n", so it has some slack.
        QVERIFY2(room >= text + QFontMetrics(field->font()).horizontalAdvance(QLatin1Char('n')),
            qPrintable(QStringLiteral("%1 px of room for %2 px of text").arg(room).arg(text)));
        QVERIFY(field->width() >= 44);
        // The placeholder's letters are the window's own, measured as every other text is.
        QFont windowFont = QApplication::font();
        // Using the application font at the field's pixel size shows that the field changes only
        // the size, not the family.
        windowFont.setPixelSize(field->font().pixelSize());
        QCOMPARE(text, QFontMetrics(windowFont).horizontalAdvance(field->placeholderText()));
    }

    // Every place the picker shows an emoji draws it in the colour-emoji font the canvas uses,
    // named first, so no emoji shows as an empty box.
    void emojiShowInTheCanvasEmojiFont()
    {
        Stored s(QStringLiteral("🎯"));
        // The grid is opened so that every default cell exists and can be checked.
        s.picker.toggleGrid();
        QList<const QWidget *> shown { s.picker.faceButton(), s.picker.field() };
        for (const QString &emoji : EmojiPicker::defaultEmojis())
            shown << s.picker.cell(emoji);
        // The resolved family is compared only when the emoji family is installed; otherwise the
        // font system falls back and QFontInfo reports another name.
        const bool installed = QFontDatabase::hasFamily(CanvasFont::emojiFamily());
        for (const QWidget *w : shown) {
            QVERIFY(w);
            // value(0) yields an empty string on an empty family list, so a widget with no
            // families fails the compare instead of crashing.
            QCOMPARE(w->font().families().value(0), CanvasFont::emojiFamily());
            if (installed)
                QCOMPARE(QFontInfo(w->font()).family(), CanvasFont::emojiFamily());
        }
    }
};

QTEST_MAIN(EmojiPickerTest)
#include "tst_EmojiPicker.moc"
