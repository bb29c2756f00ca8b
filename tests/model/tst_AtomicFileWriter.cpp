#include "model/AtomicFileWriter.h"

#include "TestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The streaming form of a whole-file write: pieces are taken as they are made, and the target
// changes only when the writer commits.
class AtomicFileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    // Small and large pieces arrive in order; until the commit the old file is what readers see.
    void writesPiecesInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.png"));
        QVERIFY(TestFiles::writeFile(path, "old"));
        const QByteArray large(3 * 1024 * 1024 + 7, 'L');
        AtomicFileWriter file(path);
        QVERIFY2(file.open(), qPrintable(file.errorMessage()));
        QCOMPARE(file.write("head,"), 5);
        QCOMPARE(file.write(large), large.size());
        QCOMPARE(file.write(",tail"), 5);
        QCOMPARE(TestSupport::readFile(path), QByteArray("old"));
        QVERIFY2(file.commit(), qPrintable(file.errorMessage()));
        QVERIFY(!file.isOpen());
        QCOMPARE(TestSupport::readFile(path), "head," + large + ",tail");
        QCOMPARE(TestFiles::entries(dir.path()), QStringList { QStringLiteral("map.png") });
    }

    // A writer that ends without a commit leaves the target as it was and nothing beside it.
    void endsWithoutCommit_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("closed") << "close";
        QTest::newRow("destroyed") << "destroy";
    }

    void endsWithoutCommit()
    {
        QFETCH(QString, ending);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.pdf"));
        QVERIFY(TestFiles::writeFile(path, "old"));
        {
            AtomicFileWriter file(path);
            QVERIFY(file.open());
            QCOMPARE(file.write(QByteArray(1024 * 1024, 'n')), 1024 * 1024);
            if (ending == QLatin1String("cancel"))
                file.cancel();
            else if (ending == QLatin1String("close"))
                file.close();
            if (ending != QLatin1String("destroy")) {
                QVERIFY(!file.isOpen());
                QVERIFY(!file.commit());
            }
        }
        QCOMPARE(TestSupport::readFile(path), QByteArray("old"));
        QCOMPARE(TestFiles::entries(dir.path()), QStringList { QStringLiteral("map.pdf") });
    }

    // A target that can't be written is refused at open, with the path and the reason.
    void refusals_data()
    {
        QTest::addColumn<QString>("target"); // relative to the folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such folder") << "missing/map.png" << int(QIODevice::WriteOnly)
                                        << "No such file or directory";
        QTest::newRow("a folder") << "." << int(QIODevice::WriteOnly) << "it is a folder";
        QTest::newRow("reading") << "map.png" << int(QIODevice::ReadWrite) << "can only be written whole";
    }

    void refusals()
    {
        QFETCH(QString, target);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(target);
        AtomicFileWriter file(path);
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(!file.isOpen());
        QVERIFY2(file.errorMessage().contains(reason), qPrintable(file.errorMessage()));
        QVERIFY(file.errorMessage().contains(path));
        QCOMPARE(file.write("x"), qint64(-1));
        QVERIFY(!file.commit());
        QCOMPARE(TestFiles::entries(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(AtomicFileWriterTest)
#include "tst_AtomicFileWriter.moc"
