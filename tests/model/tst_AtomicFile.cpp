/*
 * Exercises AtomicFile's whole-file write from the outside: each slot writes into a QTemporaryDir
 * and then checks the bytes, permission bits, links and folder listing it finds. The
 * leftoverPrefix and isLeftoverOf pair decides which temporary names count as debris from a
 * crashed write of one document, and the rows show that only that document's prefix followed by
 * exactly six letters or digits qualifies. Failures must return false, put both the cause and the
 * full path into the error string, and leave the folder listing as it was. Links are resolved the
 * way the kernel resolves them, with LinkedArchive building the harder layouts.
 */
#include "model/AtomicFile.h"

#include "LinkedArchive.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Whole-file writes: the content, permissions and links of what they replace, and the
// temporary files a crash can leave.
class AtomicFileTest : public QObject
{
    Q_OBJECT

private slots:
    void isLeftoverOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        // The prefixes come from AtomicFile itself, so the rows keep working whatever the prefix
        // is spelled as.
        const QString plan = AtomicFile::leftoverPrefix(QStringLiteral("Plan.mindmap"));
        const QString other = AtomicFile::leftoverPrefix(QStringLiteral("Other.mindmap"));
        QTest::newRow("leftover") << plan + "aB3dE9" << true;
        QTest::newRow("other document's") << other + "aB3dE9" << false;
        // "backup1" is seven characters, one more than the six a leftover tail has.
        QTest::newRow("longer tail") << plan + "backup1" << false;
        QTest::newRow("shorter tail") << plan + "abc" << false;
        QTest::newRow("not letters") << plan + "ab-de_" << false;
        // mid(1) drops the prefix's first character, so the name has the right tail but no longer
        // starts the way a leftover does.
        QTest::newRow("not hidden") << plan.mid(1) + "aB3dE9" << false;
        // A suffix added straight after the document's name, without the prefix, belongs to some
        // other tool and must never be swept up.
        QTest::newRow("another program's temporary file") << "Plan.mindmap.aB3dE9" << false;
    }

    void isLeftoverOf()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        // The document is given as a bare file name, not a path, so the match is on names inside
        // one folder.
        QCOMPARE(AtomicFile::isLeftoverOf(name, QStringLiteral("Plan.mindmap")), leftover);
    }

    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Plan.mindmap"));
        QVERIFY(AtomicFile::write(file, "first"));
        QCOMPARE(TestSupport::readFile(file), QByteArray("first"));
        QVERIFY(AtomicFile::write(file, "second, longer"));
        QCOMPARE(TestSupport::readFile(file), QByteArray("second, longer"));
        // An empty write must still succeed and truncate, rather than fail or keep the previous
        // fourteen bytes.
        QVERIFY(AtomicFile::write(file, QByteArray()));
        QCOMPARE(TestSupport::readFile(file), QByteArray());
        // After three replacements, only the document is left in the folder, with no temporary
        // file beside it.
        QCOMPARE(TestFiles::entries(dir.path()), QStringList { QStringLiteral("Plan.mindmap") });
    }

    // A replaced file keeps its permissions; a new one gets the usual ones.
    void permissions()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Plan.mindmap"));
        // Fixing the umask at 022 makes a new file's mode 0666 & ~022 = 0644; the previous mask is
        // kept in mask and set back at the end.
        const mode_t mask = ::umask(022);
        QVERIFY(AtomicFile::write(file, "new"));
        struct stat info = {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0644);
        // Narrowing to 0600 means the second write can only pass by copying the existing mode,
        // because the umask alone would give 0644 again.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        QVERIFY(AtomicFile::write(file, "replaced"));
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0600);
        ::umask(mask);
    }

    // A link stays a link: the file it points to is replaced.
    void followsALink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real")));
        const QString target = dir.filePath(QStringLiteral("real/Plan.mindmap"));
        const QString link = dir.filePath(QStringLiteral("Plan.mindmap"));
        QVERIFY(TestFiles::writeFile(target, "old"));
        // QFile::link(target, link) makes the name link point at target.
        QVERIFY(QFile::link(target, link));
        QVERIFY(AtomicFile::write(link, "new"));
        // If the temporary file had been renamed over the link's own name, this would now be a
        // regular file.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TestSupport::readFile(target), QByteArray("new"));
    }

    // Every link of a chain stays; the file at its end is replaced.
    void followsAChainOfLinks()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real")));
        const QString target = dir.filePath(QStringLiteral("real/Plan.mindmap"));
        const QString link1 = dir.filePath(QStringLiteral("link1.mindmap"));
        const QString link2 = dir.filePath(QStringLiteral("link2.mindmap"));
        QVERIFY(TestFiles::writeFile(target, "old"));
        // The relative text is resolved against link1's folder, not the working directory, so the
        // write has to follow it the same way to reach real/Plan.mindmap.
        QVERIFY(QFile::link(QStringLiteral("real/Plan.mindmap"), link1)); // relative, as ln -s makes
        // link2 points at link1, so reaching the file takes two hops.
        QVERIFY(QFile::link(link1, link2));
        QVERIFY(AtomicFile::write(link2, "new"));
        QVERIFY(QFileInfo(link2).isSymLink());
        QVERIFY(QFileInfo(link1).isSymLink());
        QCOMPARE(TestSupport::readFile(target), QByteArray("new"));
    }

    // Links are followed as the kernel follows them: the file replaced is the one a read of the
    // path reaches, inside the archive, never the one the link's text names once cleaned as
    // words. With nothing at the end of the chain, the new file is made where the kernel would
    // make it.
    void followsLinksAsTheKernelDoes_data()
    {
        QTest::addColumn<bool>("endExists");
        QTest::newRow("file at the end") << true;
        QTest::newRow("nothing at the end") << false;
    }

    void followsLinksAsTheKernelDoes()
    {
        QFETCH(bool, endExists);
        QTemporaryDir home;
        // The archive sits inside home; outside() takes a snapshot of what lies beyond it, and the
        // two snapshots are compared at the end.
        LinkedArchive archive(home.path());
        QVERIFY(archive.isValid());
        QVERIFY(archive.addLink(QStringLiteral("plan.mindmap"), QStringLiteral(".bashrc")));
        QVERIFY(TestFiles::writeFile(archive.named(QStringLiteral(".bashrc")), "export EDITOR=vi\n"));
        if (endExists)
            QVERIFY(TestFiles::writeFile(archive.reached(QStringLiteral(".bashrc")), "{}"));
        // The snapshot is taken after all setup, so any write that lands outside the archive
        // changes it.
        const QMap<QString, QByteArray> outside = archive.outside();
        const QString link = archive.inside(QStringLiteral("plan.mindmap"));

        QString error;
        QVERIFY2(AtomicFile::write(link, "{ \"saved\": true }", &error), qPrintable(error));
        QCOMPARE(TestSupport::readFile(link), QByteArray("{ \"saved\": true }"));
        QCOMPARE(TestSupport::readFile(archive.reached(QStringLiteral(".bashrc"))), QByteArray("{ \"saved\": true }"));
        QVERIFY(QFileInfo(link).isSymLink());
        // Nothing outside the archive was created or changed, including the file whose content
        // mimics a shell start-up file.
        QCOMPARE(archive.outside(), outside);
    }

    // A loop of links is refused; both links stay.
    void refusesALoopOfLinks()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.mindmap"));
        const QString b = dir.filePath(QStringLiteral("b.mindmap"));
        // a is made while b does not exist yet; a dangling link is allowed, and the next line
        // closes the loop.
        QVERIFY(QFile::link(b, a));
        QVERIFY(QFile::link(a, b));
        QString error;
        // The write has to stop and report failure rather than follow a ↔ b for ever.
        QVERIFY(!AtomicFile::write(a, "new", &error));
        QVERIFY2(error.contains(QStringLiteral("symbolic links")), qPrintable(error));
        QVERIFY(QFileInfo(a).isSymLink() && QFileInfo(b).isSymLink());
    }

    // Every name the file system takes can be written, the longest too (255 bytes here).
    void longestNames_data()
    {
        QTest::addColumn<QString>("name");
        // 246 + 8 for ".mindmap" + 1 = 255 bytes.
        QTest::newRow("255 ASCII bytes") << QString(246, QLatin1Char('n')) + ".mindmap" + "x";
        QTest::newRow("255 bytes of two-byte letters") << QString(123, QChar(0x00E9)) + ".mindmap" + "x";
    }
    void longestNames()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        QString error;
        // The write succeeds only if the temporary file's name also fits within the file system's
        // name limit.
        QVERIFY2(AtomicFile::write(file, "first", &error), qPrintable(error));
        // The second write replaces the file and scans for leftovers of this longest name.
        QVERIFY2(AtomicFile::write(file, "second", &error), qPrintable(error));
        QCOMPARE(TestSupport::readFile(file), QByteArray("second"));
        QCOMPARE(TestFiles::entries(dir.path()), QStringList { name });
    }

    // What a crashed write of the same file left is removed; nothing else is touched.
    void removesLeftoversOfTheSameFile()
    {
        QTemporaryDir dir;
        const QString plan = AtomicFile::leftoverPrefix(QStringLiteral("Plan.mindmap"));
        // These cover a seven-character tail, another document's leftover, and a suffix without
        // the prefix; all of them must survive.
        const QStringList kept { plan + "backup1", AtomicFile::leftoverPrefix(QStringLiteral("Other.mindmap")) + "aB3dE9",
            QStringLiteral("Plan.mindmap.aB3dE9") };
        // Only the last name, the prefix plus six characters, is a leftover of Plan.mindmap.
        for (const QString &name : kept + QStringList { plan + "aB3dE9" })
            QVERIFY(TestFiles::writeFile(dir.filePath(name), "x"));
        QVERIFY(AtomicFile::write(dir.filePath(QStringLiteral("Plan.mindmap")), "doc"));
        QStringList expected = kept + QStringList { QStringLiteral("Plan.mindmap") };
        // Both lists are sorted because the order entries() returns is not relied on.
        expected.sort();
        QStringList actual = TestFiles::entries(dir.path());
        actual.sort();
        QCOMPARE(actual, expected);
    }

    void failuresLeaveTheOldFile_data()
    {
        QTest::addColumn<QString>("target"); // relative to the folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in the way") << "Plan.mindmap"
                                           << "it is a folder";
        QTest::newRow("no such folder") << "missing/Plan.mindmap"
                                        << "No such file or directory";
        // 300 bytes is over the 255-byte name limit.
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << "File name too long";
    }

    void failuresLeaveTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Only the first row puts a folder where the file would go; the other rows leave the
        // folder empty.
        if (target == QLatin1String("Plan.mindmap"))
            QVERIFY(QDir(dir.path()).mkpath(target));
        const QStringList before = TestFiles::entries(dir.path());
        QString error;
        QVERIFY(!AtomicFile::write(dir.filePath(target), "new", &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(error.contains(dir.filePath(target)));
        // The unchanged listing shows that a failed write leaves no temporary file behind.
        QCOMPARE(TestFiles::entries(dir.path()), before);
    }
};

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_AtomicFile.moc"
