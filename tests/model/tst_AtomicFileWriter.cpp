/*
 * Tests AtomicFileWriter, the streaming write: open() checks the target and starts the write,
 * write() takes pieces and returns how many bytes it took, and commit() makes them the target's
 * content in one step, after which the writer is closed. Ending with cancel(), close() or
 * destruction instead of commit() discards the pieces and leaves the old file and nothing else.
 * All refusals happen in open(): a missing folder, a folder, a read mode, a read-only or
 * non-regular target, or another user's link in a sticky shared folder. Each one names the path in
 * errorMessage(), and afterwards write() returns -1 and commit() returns false. Rows that need
 * another owner or group are skipped unless SharedFolder::canGiveOwners() allows it.
 */
#include "model/AtomicFileWriter.h"

#include "SharedFolder.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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
        // 3 MiB + 7 bytes is an odd size, so the piece is not a multiple of any power-of-two
        // block.
        const QByteArray large(3 * 1024 * 1024 + 7, 'L');
        AtomicFileWriter file(path);
        QVERIFY2(file.open(), qPrintable(file.errorMessage()));
        // write() returns the number of bytes it took: 5 for "head,".
        QCOMPARE(file.write("head,"), 5);
        QCOMPARE(file.write(large), large.size());
        QCOMPARE(file.write(",tail"), 5);
        // Before commit the target still reads "old", so the pieces are going somewhere other than
        // the target.
        QCOMPARE(TestSupport::readFile(path), QByteArray("old"));
        QVERIFY2(file.commit(), qPrintable(file.errorMessage()));
        // A successful commit also closes the writer.
        QVERIFY(!file.isOpen());
        QCOMPARE(TestSupport::readFile(path), "head," + large + ",tail");
        // After the commit, no temporary file is left beside map.png.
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
            // A full MiB is discarded, so an ending that silently committed would clearly show in
            // the content.
            QCOMPARE(file.write(QByteArray(1024 * 1024, 'n')), 1024 * 1024);
            if (ending == QLatin1String("cancel"))
                file.cancel();
            else if (ending == QLatin1String("close"))
                file.close();
            // In the destroy row the writer is still open here; the destructor at the closing
            // brace below is what ends it.
            if (ending != QLatin1String("destroy")) {
                QVERIFY(!file.isOpen());
                // close() is not a commit: afterwards commit() refuses, just as it does after
                // cancel().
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
        // dir.filePath(".") names the temporary folder itself.
        QTest::newRow("a folder") << "." << int(QIODevice::WriteOnly) << "it is a folder";
        // map.png does not exist here; the mode alone is enough to refuse.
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
        // The int column is turned back into an OpenMode before it is passed.
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(!file.isOpen());
        QVERIFY2(file.errorMessage().contains(reason), qPrintable(file.errorMessage()));
        QVERIFY(file.errorMessage().contains(path));
        // After a failed open, write() returns -1 instead of taking bytes.
        QCOMPARE(file.write("x"), qint64(-1));
        QVERIFY(!file.commit());
        // An empty listing: even a refused open created no file, neither the target nor a
        // temporary.
        QCOMPARE(TestFiles::entries(dir.path()), QStringList());
    }

    // A link in a sticky folder everyone may write to (/tmp) is followed only when it is the
    // user's own or the folder owner's, as the kernel follows it: another user's link there
    // would have the user replace a file of their own that the link names.
    void linksInSharedFolders_data()
    {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<QString>("folderOwner"); // "user" or "another"
        QTest::addColumn<QString>("linkOwner"); // "user", "other" or "folder's owner"
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("followed");
        // Reading the rows: a link is refused only when the folder is sticky and the link belongs
        // to neither the user nor the folder's owner.
        QTest::newRow("another user's link") << true << "user"
                                             << "other" << true << false;
        QTest::newRow("another user's link to a missing file") << true << "user"
                                                               << "other" << false << false;
        QTest::newRow("another user's link, folder of a third") << true << "another"
                                                                << "other" << true << false;
        QTest::newRow("own link") << true << "user"
                                  << "user" << true << true;
        QTest::newRow("own link to a missing file") << true << "user"
                                                    << "user" << false << true;
        QTest::newRow("link of the folder's owner") << true << "another"
                                                    << "folder's owner" << true << true;
        // Without the sticky bit, even another user's link is followed.
        QTest::newRow("another user's link, folder not sticky") << false << "user"
                                                                << "other" << true << true;
    }

    void linksInSharedFolders()
    {
        QFETCH(bool, sticky);
        QFETCH(QString, folderOwner);
        QFETCH(QString, linkOwner);
        QFETCH(bool, targetExists);
        QFETCH(bool, followed);
        // Any row where the folder or the link is not the user's needs chown, so it is skipped
        // without root.
        if ((folderOwner != QLatin1String("user") || linkOwner != QLatin1String("user"))
            && !SharedFolder::canGiveOwners())
            QSKIP("giving a file to another owner takes root");
        SharedFolder folder(sticky);
        QVERIFY(folder.isValid());
        if (folderOwner == QLatin1String("another"))
            QVERIFY(folder.setOwner(SharedFolder::anotherOwner));
        // The link's owner is chosen from the row: this process's effective uid,
        // SharedFolder::otherUser, or SharedFolder::anotherOwner.
        const uid_t owner = linkOwner == QLatin1String("user") ? ::geteuid()
            : linkOwner == QLatin1String("other")              ? SharedFolder::otherUser
                                                               : SharedFolder::anotherOwner;
        // The target lies in the user's own home area, so it is the file a followed link would
        // overwrite.
        const QString target = folder.home(QStringLiteral(".bashrc"));
        if (targetExists)
            QVERIFY(TestFiles::writeFile(target, "export EDITOR=vi\n"));
        const QString link = folder.shared(QStringLiteral("shot.png"));
        QVERIFY(folder.addLink(QStringLiteral("shot.png"), target, owner));

        AtomicFileWriter file(link);
        // The && short-circuits, so a refusal at open() simply makes written false, matching
        // followed.
        const bool written = file.open() && file.write("picture") == 7 && file.commit();
        QCOMPARE(written, followed);
        // Whether the write is followed or refused, the shared name stays a link.
        QVERIFY(QFileInfo(link).isSymLink());
        if (followed) {
            QCOMPARE(TestSupport::readFile(target), QByteArray("picture"));
            return;
        }
        QVERIFY2(file.errorMessage().contains(QStringLiteral("\"%1\" is a link another user made").arg(link)),
            qPrintable(file.errorMessage()));
        QVERIFY2(file.errorMessage().contains(QStringLiteral("not followed")), qPrintable(file.errorMessage()));
        // A refused write neither creates a missing target nor touches an existing one.
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists)
            QCOMPARE(TestSupport::readFile(target), QByteArray("export EDITOR=vi\n"));
        // Nothing is left in the shared folder besides the link.
        QCOMPARE(TestFiles::entries(folder.path()), QStringList { QStringLiteral("shot.png") });
    }

    // What the replaced file keeps: its mode, and its group where the user may give it. (Other
    // hard links to it keep the old content: a new file takes the name.)
    void replacedFileKeeps_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherGroup"); // a group the file has and the user's new files don't
        QTest::newRow("private") << 0600 << false;
        QTest::newRow("read by the group") << 0640 << false;
        QTest::newRow("written by the group") << 0664 << false;
        QTest::newRow("a program") << 0755 << false;
        QTest::newRow("another group") << 0640 << true;
        QTest::newRow("another group, written by it") << 0660 << true;
    }

    void replacedFileKeeps()
    {
        QFETCH(int, mode);
        QFETCH(bool, otherGroup);
        if (otherGroup && !SharedFolder::canGiveOwners())
            QSKIP("giving a file to another group takes root");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Plan.mindmap"));
        const QString hardLink = dir.filePath(QStringLiteral("Same.mindmap"));
        const QByteArray bytes = QFile::encodeName(path);
        QVERIFY(TestFiles::writeFile(path, "old"));
        // ::link gives the same file a second name, Same.mindmap.
        QCOMPARE(::link(bytes.constData(), QFile::encodeName(hardLink).constData()), 0);
        const gid_t group = otherGroup ? gid_t(4321) : ::getegid();
        // A uid of -1 tells chown to leave the owner as it is and change only the group.
        QCOMPARE(::chown(bytes.constData(), uid_t(-1), group), 0);
        QCOMPARE(::chmod(bytes.constData(), mode_t(mode)), 0);

        AtomicFileWriter file(path);
        QVERIFY2(file.open() && file.write("new") == 3 && file.commit(), qPrintable(file.errorMessage()));
        QCOMPARE(TestSupport::readFile(path), QByteArray("new"));
        struct stat info = {};
        QCOMPARE(::stat(bytes.constData(), &info), 0);
        // Masking with 07777 keeps the set-id and sticky bits, so the mode must match exactly, not
        // just its permission bits.
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(info.st_gid, group);
        // The hard link still reads "old", so commit gave the name to a new file instead of
        // rewriting the old one in place.
        QCOMPARE(TestSupport::readFile(hardLink), QByteArray("old"));
    }

    // A file the user made read-only, and anything that is no regular file (a pipe, a device),
    // is not replaced: open() refuses it with a message naming it, and it stays as it was.
    void refusesWhatIsNoFileToReplace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("message"); // "@" stands for the path
        QTest::newRow("read-only (0444)") << "0444" << false << "\"@\" is read-only.";
        QTest::newRow("read-only (0400)") << "0400" << false << "\"@\" is read-only.";
        // Group and others may write, but the owner may not, and that is enough to refuse it as
        // read-only.
        QTest::newRow("without the owner's write bit (0466)") << "0466" << false << "\"@\" is read-only.";
        QTest::newRow("read-only, through a link") << "0444" << true << "\"@\" is read-only.";
        QTest::newRow("named pipe") << "fifo" << false << "Could not write \"@\": it is not a regular file.";
        QTest::newRow("named pipe, through a link")
            << "fifo" << true << "Could not write \"@\": it is not a regular file.";
    }

    void refusesWhatIsNoFileToReplace()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Plan.mindmap"));
        const QByteArray bytes = QFile::encodeName(target);
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(bytes.constData(), 0600), 0);
        } else {
            QVERIFY(TestFiles::writeFile(target, "old"));
            // The kind column is parsed as octal, so "0444" becomes mode 0444.
            QCOMPARE(::chmod(bytes.constData(), mode_t(kind.toInt(nullptr, 8))), 0);
        }
        QString path = target;
        if (throughLink) {
            path = dir.filePath(QStringLiteral("link.mindmap"));
            QVERIFY(QFile::link(target, path));
        }
        struct stat before = {};
        // stat follows links, so before always describes the file at the end, never the link.
        QCOMPARE(::stat(bytes.constData(), &before), 0);

        AtomicFileWriter file(path);
        QVERIFY(!file.open());
        QCOMPARE(file.errorMessage(), QString(message).replace(QLatin1Char('@'), path));
        QCOMPARE(file.write("new"), qint64(-1));
        QVERIFY(!file.commit());
        struct stat after = {};
        QCOMPARE(::stat(bytes.constData(), &after), 0);
        // Same inode and mode: the refused target was neither replaced nor changed.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        // The pipe is not read back, because opening a named pipe to read with no writer blocks.
        if (kind != QLatin1String("fifo"))
            QCOMPARE(TestSupport::readFile(target), QByteArray("old"));
        // The count is one entry, or two with the link, so no temporary file was left.
        QCOMPARE(TestFiles::entries(dir.path()).size(), throughLink ? 2 : 1);
    }
};

// The writer needs no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(AtomicFileWriterTest)
#include "tst_AtomicFileWriter.moc"
