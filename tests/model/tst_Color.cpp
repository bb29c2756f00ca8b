/*
 * Tests the Color helpers that turn text into QColor and back again. fromHex trims surrounding
 * spaces and punctuation, a leading hash among them, then reads six remaining characters as one
 * hex number 0xRRGGBB. The scan stops at the first non-hex character and keeps what it has read so
 * far, and text of any other length gives grey 128,128,128; the result is always valid and opaque.
 * toHex truncates each 0–1 component × 255, clamps values out of range and counts non-finite ones
 * as 0, and a loop over 256 colours checks that both directions agree. contrastingText is
 * stricter, accepting only trimmed six-digit text with an optional hash, and otherwise falls back
 * to the palette's WindowText.
 */
#include "model/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <limits>

class ColorTest : public QObject
{
    Q_OBJECT

private slots:
    void fromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        // 0x4A = 74, 0x14 = 20, 0x8C = 140.
        QTest::newRow("upper case") << "#4A148C" << 74 << 20 << 140;
        QTest::newRow("lower case") << "#4a148c" << 74 << 20 << 140;
        QTest::newRow("no hash") << "4A148C" << 74 << 20 << 140;
        QTest::newRow("spaces around") << "  #4A148C \n" << 74 << 20 << 140;
        // No-break space, em dash, semicolon and em space are all trimmed along with ASCII spaces.
        QTest::newRow("unicode spaces and punctuation around") << u"\u00A0\u2014#4A148C;\u2003"_qs << 74 << 20 << 140;
        QTest::newRow("three-digit shorthand is not expanded") << "#FFF" << 128 << 128 << 128;
        QTest::newRow("eight digits with alpha") << "#4A148CFF" << 128 << 128 << 128;
        QTest::newRow("empty") << "" << 128 << 128 << 128;
        QTest::newRow("only punctuation") << "#!?" << 128 << 128 << 128;
        // Six characters, but none of them is hex, so the value read is 0, which is black.
        QTest::newRow("six non-hex letters") << "#GHIJKL" << 0 << 0 << 0;
        // The scan keeps 0xAB, read as 0x0000AB, so only blue is set, to 171.
        QTest::newRow("two hex digits then letters") << "#ABXYZW" << 0 << 0 << 0xAB;
        QTest::newRow("inner space stops the scan") << "#12 4AB" << 0 << 0 << 0x12;
        // "0x1234" is six characters, and the 0x prefix is taken as part of the number, giving
        // 0x001234.
        QTest::newRow("0x prefix counts in the length") << "0x1234" << 0 << 0x12 << 0x34;
        // é is a single QChar, so the length is six; the scan stops there with 0x4A148, which
        // gives 04, A1, 48.
        QTest::newRow("non-ASCII letter counts as one character") << u"#4A148\u00E9"_qs << 0x04 << 0xA1 << 0x48;
        QTest::newRow("seven letters or digits") << "#4A148C0" << 128 << 128 << 128;
    }

    void fromHex()
    {
        QFETCH(QString, text);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const QColor color = Color::fromHex(text);
        // Every row, including the failed parses, must give a valid, fully opaque colour.
        QVERIFY(color.isValid());
        QCOMPARE(color.red(), red);
        QCOMPARE(color.green(), green);
        QCOMPARE(color.blue(), blue);
        QCOMPARE(color.alpha(), 255);
    }

    void toHex_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("hex");
        // 0.5 × 255 = 127.5 becomes 127 (7F), and 0.25 × 255 = 63.75 becomes 63 (3F).
        QTest::newRow("truncates, never rounds") << QColor::fromRgbF(0.5f, 0.25f, 1.0f) << "#7F3FFF";
        QTest::newRow("opacity dropped") << QColor(0x12, 0xAB, 0xEF, 10) << "#12ABEF";
        QTest::newRow("other colour model") << QColor::fromHsv(0, 255, 255) << "#FF0000";
        // An invalid QColor is written as the same grey that fromHex falls back to.
        QTest::newRow("invalid colour") << QColor() << "#808080";
        // 1.5 clamps to FF, -0.25 clamps to 00, and 0.5 truncates to 7F.
        QTest::newRow("extended range clamps") << QColor::fromRgbF(1.5f, -0.25f, 0.5f) << "#FF007F";
        QTest::newRow("infinite component")
            << QColor::fromRgbF(std::numeric_limits<float>::infinity(), 0.0f, 1.0f) << "#0000FF";
        QTest::newRow("NaN component") << QColor::fromRgbF(std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f)
                                       << "#00FF00";
    }

    void toHex()
    {
        QFETCH(QColor, color);
        QFETCH(QString, hex);
        QCOMPARE(Color::toHex(color), hex);
    }

    // Components as doubles are truncated as they are, without QColor's 16-bit rounding.
    void toHexOfDoubles_data()
    {
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        QTest::addColumn<QString>("hex");
        // 0.99999 × 255 = 254.997 gives FE, 1/255 gives exactly step 01, and 0.00392 × 255 =
        // 0.9996 stays at 00.
        QTest::newRow("just below a step stays below") << 0.99999 << 0.00392156862745098 << 0.00392 << "#FE0100";
        QTest::newRow("truncates, never rounds") << 0.5 << 0.25 << 1.0 << "#7F3FFF";
        // Exact multiples of 1/255 must land on their own step, 01, 80 and FE, and never one below
        // it.
        QTest::newRow("exact steps") << 1.0 / 255 << 128.0 / 255 << 254.0 / 255 << "#0180FE";
        QTest::newRow("out of range clamps") << 1.5 << -0.25 << 0.5 << "#FF007F";
        QTest::newRow("non-finite counts as 0")
            << std::numeric_limits<double>::infinity() << std::numeric_limits<double>::quiet_NaN() << 1.0 << "#0000FF";
    }
    void toHexOfDoubles()
    {
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        QFETCH(QString, hex);
        QCOMPARE(Color::toHex(red, green, blue), hex);
    }

    void toHexGivesBackEverySixDigitText()
    {
        for (int v = 0; v < 256; ++v) {
            // For v = 37 this gives r = 0x25, g = 218 = 0xDA and b = 259 mod 256 = 3, so the text
            // is "#25da03".
            const int r = v, g = 255 - v, b = (v * 7) % 256;
            const QString hex = QStringLiteral("#%1%2%3")
                                    .arg(r, 2, 16, QLatin1Char('0'))
                                    .arg(g, 2, 16, QLatin1Char('0'))
                                    .arg(b, 2, 16, QLatin1Char('0'));
            // arg() writes lower-case hex, while toHex writes upper case, hence toUpper().
            QCOMPARE(Color::toHex(Color::fromHex(hex)), hex.toUpper());
            // r/255.0 must truncate back to r, and not to r − 1 through floating-point error.
            QCOMPARE(Color::toHex(r / 255.0, g / 255.0, b / 255.0), hex.toUpper());
        }
    }

    void contrastingText_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("expected"); // "black", "white" or "primary"
        QTest::newRow("white background") << "#FFFFFF"
                                          << "black";
        QTest::newRow("dark purple") << "#4A148C"
                                     << "white";
        // For a grey, each channel gives 153/255 = 0.6, which is not above the threshold, so the
        // text is white; 9A gives 154/255 ≈ 0.604, which is.
        QTest::newRow("brightness exactly 0.6 is not above it") << "#999999"
                                                                << "white";
        QTest::newRow("just above 0.6") << "#9A9A9A"
                                        << "black";
        QTest::newRow("spaces and line breaks around") << " \n#FAF8F2\t "
                                                       << "black";
        QTest::newRow("no hash") << "FFFFFF"
                                 << "black";
        QTest::newRow("lower case") << "#ffffff"
                                    << "black";
        QTest::newRow("three digits") << "#FFF"
                                      << "primary";
        QTest::newRow("empty") << ""
                               << "primary";
        QTest::newRow("two hashes") << "##FFFFFF"
                                    << "primary";
        // "+FFFFF" is six characters, but the sign is refused here even though a numeric parse
        // might accept it.
        QTest::newRow("sign is not a digit") << "+FFFFF"
                                             << "primary";
        QTest::newRow("non-hex letter") << "#FFFFFG"
                                        << "primary";
        // Unlike fromHex, a trailing semicolon is not trimmed, so the text is rejected.
        QTest::newRow("punctuation is not trimmed") << "#FFFFFF;"
                                                    << "primary";
    }

    void contrastingText()
    {
        QFETCH(QString, background);
        QFETCH(QString, expected);
        // WindowText is set to an unusual colour so the fallback can be recognised; the saved
        // palette is restored before any comparison, so a failing row cannot leave it changed.
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
        QGuiApplication::setPalette(palette);
        const QColor color = Color::contrastingText(background);
        QGuiApplication::setPalette(saved);

        const QColor want = expected == "black" ? QColor(Qt::black)
            : expected == "white"               ? QColor(Qt::white)
                                                : QColor(0x12, 0x34, 0x56);
        QCOMPARE(color, want);
    }
};

// QTEST_MAIN is used instead of the GUI-less form because QGuiApplication's palette needs a GUI
// application object.
QTEST_MAIN(ColorTest)
#include "tst_Color.moc"
