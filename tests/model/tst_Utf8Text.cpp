/*
 * Feeds byte arrays to two decoders and compares the resulting QString. ::utf8ToText, used for
 * document strings, keeps every leading U+FEFF. StrictUtf8::decode, used for files, removes only
 * the first one.
 */
#include "interchange/StrictUtf8.h"
#include "model/Utf8Text.h"

#include <QTest>

// UTF-8 bytes as text, character for character: every U+FEFF is kept, however many open the
// text, in document strings and in imported files (after the file's own byte order mark).
class Utf8TextTest : public QObject
{
    Q_OBJECT

private:
    // feffBytes(count) repeats the same three-byte sequence count times, and feffs(count) holds
    // the matching count of U+FEFF characters, so the rows can build bytes and expected text side
    // by side.
    static QByteArray feffBytes(int count) { return QByteArray("\xEF\xBB\xBF").repeated(count); }
    static QString feffs(int count) { return QString(count, QChar(0xFEFF)); }

private slots:
    void utf8ToText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("plain") << QByteArray("caf\xC3\xA9") << QStringLiteral("caf\u00E9");
        QTest::newRow("one U+FEFF first") << feffBytes(1) + "a" << feffs(1) + "a";
        QTest::newRow("two U+FEFF first") << feffBytes(2) + "a" << feffs(2) + "a";
        QTest::newRow("three U+FEFF first") << feffBytes(3) + "a" << feffs(3) + "a";
        QTest::newRow("only U+FEFF") << feffBytes(2) << feffs(2);
        QTest::newRow("U+FEFF inside") << "a" + feffBytes(2) << "a" + feffs(2);
    }
    void utf8ToText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The leading :: is needed because this slot is itself named utf8ToText; without it, the
        // call would name the member slot.
        QCOMPARE(::utf8ToText(bytes), text);
    }

    void fileTextDropsOnlyTheByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("byte order mark") << feffBytes(1) + "a" << QStringLiteral("a");
        // Exactly one leading mark is removed: two marks leave one, and three leave two.
        QTest::newRow("then one U+FEFF") << feffBytes(2) + "a" << feffs(1) + "a";
        QTest::newRow("then two U+FEFF") << feffBytes(3) + "a" << feffs(2) + "a";
        QTest::newRow("no byte order mark") << QByteArray("a") << QStringLiteral("a");
    }
    void fileTextDropsOnlyTheByteOrderMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const auto decoded = StrictUtf8::decode(bytes);
        // decode returns a variant, and checking for a QString first makes a decoding failure fail
        // the test here instead of making std::get throw.
        QVERIFY(std::holds_alternative<QString>(decoded));
        QCOMPARE(std::get<QString>(decoded), text);
    }
};

QTEST_GUILESS_MAIN(Utf8TextTest)
#include "tst_Utf8Text.moc"
