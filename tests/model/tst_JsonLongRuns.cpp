/*
 * Checks that long map titles are written to JSON byte for byte, and that the pull reader reads
 * strings and skips whitespace across many lengths. It also checks that bad input is reported at
 * the exact line and column. Write cases go through DocumentJson::encode on a sample map and look
 * for the title line in the output. Read cases feed raw bytes to JsonPullReader and call
 * readString and then finish, in that order.
 */
#include "SampleMaps.h"
#include "model/DocumentJson.h"
#include "model/JsonPullReader.h"

#include <QTest>

// Texts and whitespace long enough to cross the reader's eight-byte steps and the writer's
// chunks, where a character split between two steps would be mishandled.
class JsonLongRunsTest : public QObject
{
    Q_OBJECT

private slots:
    void longTextsAreWrittenWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("expected");
        // With 4095 ASCII units in front, whatever character follows starts at unit index 4095, so
        // the two halves of a surrogate pair fall at 4095 and 4096.
        const QString as(4095, u'a');
        const QByteArray asUtf8(4095, 'a');
        QTest::newRow("surrogate pair across a chunk")
            << as + QString::fromUtf8("\U0001F600") << asUtf8 + "\xF0\x9F\x98\x80";
        // A high surrogate with no low half must come out as the UTF-8 replacement character, and
        // the 'b' after it must still be written.
        QTest::newRow("lone surrogate at a chunk end") << as + QChar(0xD800) + u'b' << asUtf8 + "\xEF\xBF\xBD" + "b";
        // Each '/' is written escaped as two bytes, so 9000 slashes must give exactly 18000 output
        // bytes.
        QTest::newRow("escapes over several chunks") << QString(9000, u'/') << QByteArray("\\/").repeated(9000);
    }

    void longTextsAreWrittenWhole()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, expected);
        MindMap map = SampleMaps::richMap();
        map.title = title;
        const std::optional<QByteArray> text = DocumentJson::encode(map);
        QVERIFY(text);
        // The search string includes the newline, the two-space indent and the " : " separator, so
        // the writer's layout is pinned as well as the escaped text.
        QVERIFY(text->contains("\n  \"title\" : \"" + expected + "\",\n"));
    }

    void stringsAreRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Lengths 0 to 17 cover the empty string, runs shorter than one eight-byte step, exactly
        // one and two steps (8 and 16), and a one-byte tail after two full steps.
        for (int length = 0; length <= 17; ++length)
            QTest::addRow("%d plain bytes", length) << '"' + QByteArray(length, 'x') + '"' << QString(length, u'x');
        // Five two-byte letters and one three-byte symbol make 13 bytes, so a multibyte sequence
        // must straddle the first eight-byte step.
        QTest::newRow("non-ASCII run") << QByteArray("\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\"")
                                       << QString::fromUtf8("ééééé€");
        QTest::newRow("escape after a long run") << QByteArray("\"abcdefghijk\\nxyz0123456789\\\"end\"")
                                                 << QStringLiteral("abcdefghijk\nxyz0123456789\"end");
        // Whitespace before the value is skipped by readString, and the trailing spaces must be
        // accepted by finish.
        QTest::newRow("long indentation")
            << QByteArray("                    \n\t\t            \"x\"        ") << QStringLiteral("x");
    }

    void stringsAreRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        JsonPullReader reader(json);
        QString text;
        QVERIFY2(reader.readString(text), qPrintable(reader.error()));
        QCOMPARE(text, expected);
        // finish succeeds only when nothing but whitespace is left after the value.
        QVERIFY2(reader.finish(), qPrintable(reader.error()));
    }

    void badStringsFailAtTheirSpot_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("control character after a long run")
            << QByteArray("\"abcdefghijkl\x01xyz\"")
            << QStringLiteral("not valid JSON: unescaped control character in a string (line 1, column 14)");
        QTest::newRow("control character after an escape")
            << QByteArray("\"\\t abcdefghijkl\x1Fxyz\"")
            << QStringLiteral("not valid JSON: unescaped control character in a string (line 1, column 17)");
        QTest::newRow("unterminated long string")
            << QByteArray("\"abcdefghijklmnopqrstuvwxyz")
            << QStringLiteral("not valid JSON: unterminated string (line 1, column 28)");
        QTest::newRow("text after long whitespace")
            << QByteArray("\"x\"\n                   y")
            << QStringLiteral("not valid JSON: unexpected text after the end of the document (line 2, column 20)");
    }

    void badStringsFailAtTheirSpot()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        JsonPullReader reader(json);
        QString text;
        // Either call may be the one that fails, so only the stored error message is compared.
        QVERIFY(!(reader.readString(text) && reader.finish()));
        QCOMPARE(reader.error(), message);
    }
};

QTEST_GUILESS_MAIN(JsonLongRunsTest)
#include "tst_JsonLongRuns.moc"
