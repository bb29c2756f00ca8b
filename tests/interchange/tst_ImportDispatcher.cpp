/*
 * Checks that ImportDispatcher chooses an importer from the file name's extension, in any letter
 * case, and gives the map that importer's title. Names without a supported extension are refused
 * before any parsing, with an unsupportedFormat error. A JSON file must read back equal to the map
 * DocumentJson encoded, and truncated JSON must give a parseError.
 */
#include "ImportTestHelpers.h"
#include "interchange/ImportDispatcher.h"
#include "model/DocumentJson.h"

#include <QTest>

using namespace ImportTestHelpers;

class ImportDispatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void byExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");

        QTest::newRow("md") << "notes.md" << QByteArray("- a\n") << "Imported from Markdown";
        // A full path with an upper-case extension is still recognised.
        QTest::newRow("MD upper case") << "/tmp/NOTES.MD" << QByteArray("- a\n") << "Imported from Markdown";
        QTest::newRow("opml") << "feeds.opml" << QByteArray("<opml><body><outline text=\"a\"/></body></opml>")
                              << "Imported from OPML";
        // The dot in the folder name is ignored; only the extension of the last path part counts.
        QTest::newRow("Opml mixed case") << "dir.x/feeds.Opml"
                                         << QByteArray("<opml><body><outline text=\"a\"/></body></opml>")
                                         << "Imported from OPML";
        QTest::newRow("mm") << "ideas.mm" << QByteArray("<map><node TEXT=\"a\"/></map>") << "Imported from FreeMind";
    }

    void byExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        // canImport and importData must agree for each name.
        QVERIFY(ImportDispatcher::canImport(fileName));
        const auto map = mapOf(ImportDispatcher::importData(bytes, fileName));
        QVERIFY(map);
        QCOMPARE(map->title, title);
        QCOMPARE(outline(*map), QStringLiteral("a"));
    }

    void json()
    {
        MindMap original = MindMap::fromTemplate(QStringLiteral("Research"), { QStringLiteral("Sources") });
        const auto bytes = DocumentJson::encode(original);
        QVERIFY(bytes);
        // The upper-case ".JSON" extension is matched too.
        const auto map = mapOf(ImportDispatcher::importData(*bytes, QStringLiteral("saved.JSON")));
        QVERIFY(map);
        // Compares the whole map, not just its outline.
        QCOMPARE(*map, original);
    }

    void brokenJson()
    {
        const auto error = errorOf(ImportDispatcher::importData("{\"nodes\": [", QStringLiteral("x.json")));
        QVERIFY(error);
        QCOMPARE(error->kind, ImportError::Kind::parseError);
        QVERIFY(!error->message.isEmpty());
    }

    void unsupported_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("txt") << "notes.txt";
        QTest::newRow("no extension") << "README";
        QTest::newRow("markdown spelled out") << "notes.markdown";
        // ".md" in a folder name does not make the file itself Markdown.
        QTest::newRow("extension only in the folder") << "x.md/notes";
    }

    void unsupported()
    {
        QFETCH(QString, fileName);
        QVERIFY(!ImportDispatcher::canImport(fileName));
        // The bytes are valid Markdown, so the refusal comes from the name alone.
        const auto error = errorOf(ImportDispatcher::importData("- a\n", fileName));
        QVERIFY(error);
        QCOMPARE(error->kind, ImportError::Kind::unsupportedFormat);
        QVERIFY(!error->message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ImportDispatcherTest)
#include "tst_ImportDispatcher.moc"
