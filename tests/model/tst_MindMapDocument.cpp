/*
 * Tests how MindMapDocument stores maps on disk, either as a package folder or as a plain JSON
 * file. A package holds "Assets", "Thumbnails" and "document.json", whose bytes equal
 * DocumentJson::encode. Both read and readFile accept either form. Reads of empty, malformed,
 * missing, non-regular, oversized or linked paths fail with a message naming the path. A failed
 * write must leave the old file's bytes untouched and leave no temporary file.
 */
#include "SampleMaps.h"
#include "SharedFolder.h"
#include "TestSupport.h"
#include "model/DocumentJson.h"
#include "model/MindMapDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sys/stat.h>

class MindMapDocumentTest : public QObject
{
    Q_OBJECT

private:
    // Returns true only if the file opened and every byte was written.
    static bool writeText(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QStringList entries(const QString &folder)
    {
        // Hidden and system entries are listed too, so a stray temporary file would show up, and
        // sorting by name keeps comparisons stable.
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void packageHoldsExactlyThreeEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rich.mindmap"));
        const MindMapDocument document(SampleMaps::richMap());
        QString error;
        QVERIFY2(document.writePackage(path, &error), qPrintable(error));

        // Sorted by name, the capitalised folders come before "document.json".
        QCOMPARE(entries(path), QStringList({ "Assets", "Thumbnails", "document.json" }));
        QVERIFY(QFileInfo(dir.filePath("Rich.mindmap/Assets")).isDir());
        QVERIFY(entries(dir.filePath("Rich.mindmap/Assets")).isEmpty());
        QVERIFY(entries(dir.filePath("Rich.mindmap/Thumbnails")).isEmpty());
        const QByteArray json = TestSupport::readFile(dir.filePath("Rich.mindmap/document.json"));
        // The stored JSON must be byte-identical to a fresh encoding, not just decode to an equal
        // map.
        QCOMPARE(json, *DocumentJson::encode(document.mindMap));
        const std::optional<MindMap> read = DocumentJson::decode(json);
        QVERIFY(read && *read == document.mindMap);
    }

    void readsTheFolderAndAPlainFile()
    {
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("Map.mindmap"));
        const MindMapDocument document(SampleMaps::richMap());
        QVERIFY(document.writePackage(package));
        const QString plain = dir.filePath(QStringLiteral("plain.mindmap"));
        // The plain file is a copy of the package's JSON, so both paths hold the same bytes in
        // different forms.
        QVERIFY(QFile::copy(package + QStringLiteral("/document.json"), plain));

        for (const QString &path : { package, plain }) {
            QString error;
            const std::optional<MindMapDocument> read = MindMapDocument::read(path, &error);
            QVERIFY2(read, qPrintable(error));
            QVERIFY(read->mindMap == document.mindMap);
            // Equality ignores dates, so updatedAt is compared separately to show it survives a
            // read.
            QCOMPARE(read->mindMap.updatedAt, document.mindMap.updatedAt);
            const std::optional<MindMap> map = MindMapDocument::readFile(path, &error);
            QVERIFY2(map && *map == document.mindMap, qPrintable(error));
        }
    }

    void writeFileThenReadFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mindmap"));
        // Old content at the path must be fully replaced, not merged or appended.
        QVERIFY(writeText(path, "old content"));
        const MindMap map = SampleMaps::richMap();
        QString error;
        QVERIFY2(MindMapDocument::writeFile(map, path, &error), qPrintable(error));
        QCOMPARE(TestSupport::readFile(path), *DocumentJson::encode(map));
        const std::optional<MindMap> read = MindMapDocument::readFile(path, &error);
        QVERIFY2(read && *read == map, qPrintable(error));
        QCOMPARE(entries(dir.path()), QStringList({ "a.mindmap" })); // no temporary file left behind
    }

    void readFails_data()
    {
        QTest::addColumn<QString>("setup"); // what lies at the path
        QTest::addColumn<QString>("message");
        // Each message is matched as a substring of the error, so only its key part is given here.
        QTest::newRow("empty file") << "empty"
                                    << "not valid JSON: the document is empty";
        QTest::newRow("not JSON") << "text"
                                  << "not valid JSON";
        QTest::newRow("folder without document.json") << "folder"
                                                      << "holds no \"document.json\"";
        QTest::newRow("nothing") << "missing"
                                 << "does not exist";
        // The message names the file as the user gave it, not where the link leads.
        QTest::newRow("link to an endless device") << "link to /dev/zero"
                                                   << "Could not read \"@\": it is not a regular file.";
        QTest::newRow("link to a named pipe") << "link to fifo"
                                              << "Could not read \"@\": it is not a regular file.";
        QTest::newRow("named pipe") << "fifo"
                                    << "it is not a regular file";
        // A document.json that is a pipe counts as missing, so the folder error is given, not the
        // not-a-regular-file one.
        QTest::newRow("folder whose document.json is a pipe") << "folder with fifo"
                                                              << "holds no \"document.json\"";
        QTest::newRow("larger than any document") << "huge"
                                                  << "it is larger than 1024 MiB";
    }

    void readFails()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc"));
        // Each setup puts one kind of object at "doc"; "missing" creates nothing.
        if (setup == "empty")
            QVERIFY(writeText(path, {}));
        else if (setup == "text")
            QVERIFY(writeText(path, "just words"));
        else if (setup == "folder")
            QVERIFY(QDir(dir.path()).mkdir("doc"));
        else if (setup == "link to /dev/zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (setup == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (setup == "link to fifo") {
            const QString pipe = dir.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            QVERIFY(QFile::link(pipe, path));
        } else if (setup == "folder with fifo") {
            QVERIFY(QDir(dir.path()).mkdir("doc"));
            QCOMPARE(::mkfifo(QFile::encodeName(QDir(path).filePath("document.json")).constData(), 0600), 0);
        } else if (setup == "huge") {
            // Sparse: the size is there without the bytes on disk.
            QFile file(path);
            // One byte over maxDocumentBytes is enough to trigger the size error, which names the
            // limit as 1024 MiB.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(MindMapDocument::maxDocumentBytes + 1));
        }
        // The '@' placeholder becomes the path as given, so the link's own path must appear in the
        // error, not its target.
        message.replace(QLatin1Char('@'), path);
        QString error;
        // Both entry points must fail with the same message.
        QVERIFY(!MindMapDocument::read(path, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!MindMapDocument::readFile(path, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Another user's link in a sticky folder everyone may write to is not followed, as the
    // kernel would not follow it: the map it leads to is not read, so never saved over.
    void refusesAnotherUsersLinkInASharedFolder()
    {
        if (!SharedFolder::canGiveOwners())
            QSKIP("giving a link to another owner takes root");
        SharedFolder folder;
        QVERIFY(folder.isValid());
        const QString target = folder.home(QStringLiteral("Plan.mindmap"));
        QVERIFY(MindMapDocument::writeFile(SampleMaps::richMap(), target));
        const QString link = folder.shared(QStringLiteral("Plan.mindmap"));
        // The link is owned by the other user, which is what makes it untrustworthy in the sticky
        // shared folder.
        QVERIFY(folder.addLink(QStringLiteral("Plan.mindmap"), target, SharedFolder::otherUser));
        QString error;
        QVERIFY(!MindMapDocument::readFile(link, &error));
        QVERIFY2(
            error.startsWith(QStringLiteral("Could not read \"%1\": \"%1\" is a link another user made").arg(link)),
            qPrintable(error));
        // documentTextPath refuses the link as well and returns no path.
        QVERIFY(!MindMapDocument::documentTextPath(link));
        // The target itself still reads, so only the link is refused.
        QVERIFY(MindMapDocument::readFile(target, &error));
    }

    void failedWriteLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("map can't be encoded") << "nan";
        QTest::newRow("target is a folder") << "folder";
        QTest::newRow("folder of the target is a file") << "parent";
        QTest::newRow("package over a plain file") << "package";
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.mindmap"));
        // The old file holds the default map's encoding, so any change to it is detectable byte
        // for byte.
        const QByteArray oldBytes = *DocumentJson::encode(SampleMaps::defaultMap());
        QVERIFY(writeText(old, oldBytes));
        MindMap map = SampleMaps::richMap();
        QString error;
        bool written = true;
        if (failure == "nan") {
            // A NaN coordinate cannot be encoded as JSON, so encoding fails before anything is
            // written.
            map.nodes.mutableAt(0).position.x = std::numeric_limits<double>::quiet_NaN();
            written = MindMapDocument::writeFile(map, old, &error);
            QVERIFY(!MindMapDocument(map).writePackage(dir.filePath("new.mindmap")));
            QVERIFY(!QFileInfo::exists(dir.filePath("new.mindmap"))); // nothing built at all
        } else if (failure == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("target"));
            written = MindMapDocument::writeFile(map, dir.filePath("target"), &error);
        } else if (failure == "parent") {
            // The parent of this path is a plain file, so no file can be created beneath it.
            written = MindMapDocument::writeFile(map, old + QStringLiteral("/inner.mindmap"), &error);
        } else if (failure == "package") {
            // A package cannot replace an existing plain file; the write must fail and leave the
            // file as it was.
            written = MindMapDocument(map).writePackage(old, &error);
        }
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(TestSupport::readFile(old), oldBytes);
    }
};

QTEST_GUILESS_MAIN(MindMapDocumentTest)
#include "tst_MindMapDocument.moc"
