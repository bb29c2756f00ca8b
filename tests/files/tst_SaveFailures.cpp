/*
 * Tests what the user sees when a document can't be saved, and that the file already on disk is
 * left as it was. Each case builds Saved: a window harness whose map was written once to
 * maps/Plan.mindmap and then edited, so it is dirty. The case then sets up one failure (a file
 * size limit, a read-only folder, a folder or pipe where the file should be, a read-only mode, a
 * long name, or a small tmpfs) and runs auto-save, Save or Save As through runAndCheck.
 * runAndCheck checks the start and reason of the alert, whether a save panel opened, and that the
 * document stays dirty with its saved path unchanged. The guards ReadOnlyFolder and FileSizeLimit
 * undo their change when their scope ends, before the file and folder are checked.
 */
#include "FilesTestSupport.h"

#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"

#include <QScopeGuard>

#include <csignal>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Posts the named command with no payload.
void post(const QString &name)
{
    CommandCenter::shared().post(name);
}

// A map whose document text is large (about 60 KB), so a small limit stops its write halfway.
MindMap largeMap()
{
    NamedMap names;
    for (int i = 0; i < 200; ++i)
        names.topic(QStringLiteral("Topic %1").arg(i));
    names.map.title = QStringLiteral("Plan");
    return names.map;
}

// Makes folder read-only for this thread's file operations while it lives. Root passes every
// permission check, so as root the thread's file-system user becomes "nobody" instead.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        // Mode 0555: with no write bits, creating or replacing a file in the folder fails with
        // "Permission denied".
        QFile::setPermissions(folder,
            QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // setfsuid changes only the file-system user of the calling thread.
        if (::geteuid() == 0)
            ::setfsuid(65534);
    }
    ~ReadOnlyFolder()
    {
        // The file-system user goes back to root before the chmod, since as the other user the
        // thread does not own the folder.
        if (::geteuid() == 0)
            ::setfsuid(0);
        // The folder gets 0700 back, whatever its mode was before.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString m_folder;
};

// Files may grow to at most bytes while it lives (the write then fails as on a full disk).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Only the soft limit is lowered. The hard limit is kept, so the destructor can raise the
        // soft limit again.
        const rlimit limit { bytes, m_previous.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_previous); }

private:
    rlimit m_previous {};
};

} // namespace

// What the user sees when a document can't be written, and that the previous file survives:
// a full disk, a read-only folder, a folder where the file should be, a name too long.
class SaveFailuresTest : public QObject
{
    Q_OBJECT

    // The document saved once as "Plan.mindmap" in folder "maps", then edited.
    struct Saved : WindowHarness
    {
        QString folder;
        QString file;
        QByteArray previous;

        Saved()
            : WindowHarness(largeMap())
        {
            folder = dir.filePath(QStringLiteral("maps"));
            file = folder + QStringLiteral("/Plan.mindmap");
            QDir().mkpath(folder);
            // The path is recorded as the document's saved file before anything is written there.
            h().editor().recordSave(QUrl::fromLocalFile(file), true);
            // The file on disk holds a small map with one topic, unlike the large map in the
            // editor. previous keeps its bytes for the after-checks.
            QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Plan"), { "first" }), file));
            previous = TestSupport::readFile(file);
            // The edit makes the document dirty, so every save has something to write.
            editor().addNode(Point(1, 1));
        }
        Saved &h() { return *this; }
        WindowState &state() const { return *window->windowState(); }
        QStringList folderEntries() const
        {
            // Hidden and system entries are listed too, so a leftover temporary file would show
            // up.
            return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        }
    };

    // Runs operation ("auto-save", "save" or "save as" to saveAsName in the folder) and checks
    // what the user sees.
    static void runAndCheck(Saved &h, const QString &operation, const QString &saveAsName, const QString &alert,
        const QString &reason, bool panelOpens)
    {
        LogCapture log;
        if (operation == QLatin1String("auto-save")) {
            h->flows()->autoSave();
            QVERIFY(h.flows.savesEnded());
            // Exactly one failure line naming the file is logged.
            QCOMPARE(log.startingWith(QStringLiteral("Corvanta: auto-save FAILED for ") + h.file).size(), 1);
        } else if (operation == QLatin1String("save")) {
            post(CommandNames::saveDocument);
        } else {
            // The panel's scripted answer is the target path, taken when Save As asks.
            h.flows.panels->answers = QStringList { QDir(h.folder).filePath(saveAsName) };
            post(CommandNames::saveDocumentAs);
        }
        // The error is shown exactly when an alert is expected.
        QCOMPARE(h.state().showError(), !alert.isEmpty());
        if (!alert.isEmpty()) {
            QVERIFY2(h.state().errorMessage().startsWith(alert), qPrintable(h.state().errorMessage()));
            QVERIFY2(h.state().errorMessage().contains(reason), qPrintable(h.state().errorMessage()));
        }
        // After a failed Save, no panel opens until the error is dismissed. Dismissing it opens
        // one at the file's own folder and name.
        if (operation == QLatin1String("save") && !alert.isEmpty()) {
            // Save As follows once the user has read why, at the file's own folder and name.
            QVERIFY(h.flows.panels->saves.isEmpty());
            h.state().setShowError(false);
            QCOMPARE(h.flows.panels->saves.size(), 1);
            QCOMPARE(h.flows.panels->saves.first().folder, h.folder);
            QCOMPARE(h.flows.panels->saves.first().suggestedName, QStringLiteral("Plan.mindmap"));
        } else {
            QCOMPARE(h.flows.panels->saves.size(), panelOpens ? 1 : 0);
        }
        // After every failure, the document is still dirty and its saved path is still the
        // original file, even after Save As to another name.
        QVERIFY(h.editor().isDirty());
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(h.file));
    }

private slots:
    void fullDiskReadOnlyFolderLongName_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("alert"); // start of the alert; "" for none
        QTest::addColumn<QString>("reason"); // in the alert
        QTest::addColumn<bool>("panelOpens");
        const QString autoSaveFailed = QStringLiteral("Auto-save failed: ");
        const QString saveFailed = QStringLiteral("Failed to save document: ");
        QTest::newRow("disk full: auto-save") << "full"
                                              << "auto-save" << autoSaveFailed << "File too large" << false;
        QTest::newRow("disk full: save as") << "full"
                                            << "save as" << saveFailed << "File too large" << true;
        // An empty alert means Save goes straight to the panel with no error shown.
        QTest::newRow("disk full: save asks where") << "full"
                                                    << "save"
                                                    << ""
                                                    << "" << true;
        QTest::newRow("read-only folder: auto-save") << "read-only"
                                                     << "auto-save" << autoSaveFailed << "Permission denied" << false;
        QTest::newRow("read-only folder: save as") << "read-only"
                                                   << "save as" << saveFailed << "Permission denied" << true;
        QTest::newRow("read-only folder: save asks where") << "read-only"
                                                           << "save"
                                                           << ""
                                                           << "" << true;
        QTest::newRow("name of 300 bytes: save as") << "long name"
                                                    << "save as" << saveFailed << "File name too long" << true;
    }

    void fullDiskReadOnlyFolderLongName()
    {
        QFETCH(QString, situation);
        QFETCH(QString, operation);
        QFETCH(QString, alert);
        QFETCH(QString, reason);
        QFETCH(bool, panelOpens);
        Saved h;
        // 292 'n' plus ".mindmap" makes 300 bytes, more than the 255-byte name limit common on
        // Linux file systems.
        const QString saveAsName = situation == QLatin1String("long name")
            ? QString(292, QLatin1Char('n')) + QStringLiteral(".mindmap")
            : QStringLiteral("Plan.mindmap");
        // The replace prompt always answers yes, so Save As over the existing Plan.mindmap goes on
        // to the write and reaches the failure.
        h->flows()->setReplacePrompt([](const QString &) { return true; });
        {
            // Optionals let only the chosen guard exist. The block ends both before the checks
            // below read the file and the folder.
            std::optional<FileSizeLimit> full;
            std::optional<ReadOnlyFolder> readOnly;
            if (situation == QLatin1String("full"))
                full.emplace(h.previous.size() + 100);
            if (situation == QLatin1String("read-only"))
                readOnly.emplace(h.folder);
            runAndCheck(h, operation, saveAsName, alert, reason, panelOpens);
        }
        // The old bytes survive, and no partial or temporary file is left beside them.
        QCOMPARE(TestSupport::readFile(h.file), h.previous);
        QCOMPARE(h.folderEntries(), QStringList { QStringLiteral("Plan.mindmap") });
    }

    // A folder where the file should be, from the start or put there between two saves: the
    // folder and what it holds stay as they are.
    void folderInPlaceOfTheFile_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("panelOpens");
        QTest::newRow("auto-save") << "auto-save"
                                   << "Auto-save failed: " << false;
        QTest::newRow("save asks where") << "save"
                                         << "" << true;
        QTest::newRow("save as asks nothing, fails") << "save as"
                                                     << "Failed to save document: " << true;
    }

    void folderInPlaceOfTheFile()
    {
        QFETCH(QString, operation);
        QFETCH(QString, alert);
        QFETCH(bool, panelOpens);
        Saved h;
        // The large map is written to Plan.mindmap, so the folder below replaces a file the editor
        // has already saved.
        post(CommandNames::saveDocument); // a first save succeeds
        QVERIFY(!h.editor().isDirty());
        QVERIFY(QFile::remove(h.file));
        QVERIFY(QDir().mkpath(h.file));
        // The folder now holds a file, which must survive the attempt.
        QVERIFY(writeBytes(h.file + QStringLiteral("/inside.txt"), "kept"));
        h.editor().addNode(Point(2, 2));
        h->flows()->setReplacePrompt([](const QString &) {
            // QFAIL returns from its enclosing function, which must return void. Wrapping it in a
            // void lambda lets the bool-returning prompt use it.
            [] { QFAIL("a folder is not replaced"); }();
            return true;
        });
        runAndCheck(h, operation, QStringLiteral("Plan.mindmap"), alert, QStringLiteral("it is a folder"), panelOpens);
        QVERIFY(QFileInfo(h.file).isDir());
        QCOMPARE(TestSupport::readFile(h.file + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }

    // A map the user made read-only, or a pipe put in its place, is not replaced: the save fails
    // and Save As is offered (for a read-only map, once the user has read why); the file stays
    // as it was.
    void readOnlyFileOrPipe_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("panelOpens");
        const QString autoSaveFailed = QStringLiteral("Auto-save failed: ");
        const QString saveFailed = QStringLiteral("Failed to save document: ");
        // Both modes lack owner write: one is readable by all, the other by the owner only.
        for (const QString &mode : { QStringLiteral("0444"), QStringLiteral("0400") }) {
            const QByteArray name = "read-only (" + mode.toLatin1() + "): ";
            QTest::newRow(name + "auto-save")
                << mode << "auto-save" << autoSaveFailed << "\"@\" is read-only." << false;
            QTest::newRow(name + "save says why, then asks where")
                << mode << "save" << saveFailed << "\"@\" is read-only." << true;
            QTest::newRow(name + "save as") << mode << "save as" << saveFailed << "\"@\" is read-only." << true;
        }
        QTest::newRow("pipe: auto-save") << "fifo"
                                         << "auto-save" << autoSaveFailed << "it is not a regular file." << false;
        QTest::newRow("pipe: save asks where") << "fifo"
                                               << "save"
                                               << ""
                                               << "" << true;
        QTest::newRow("pipe: save as") << "fifo"
                                       << "save as" << saveFailed << "it is not a regular file." << true;
    }

    void readOnlyFileOrPipe()
    {
        QFETCH(QString, situation);
        QFETCH(QString, operation);
        QFETCH(QString, alert);
        QFETCH(QString, reason);
        QFETCH(bool, panelOpens);
        Saved h;
        const QByteArray file = QFile::encodeName(h.file);
        struct stat before = {};
        if (situation == QLatin1String("fifo")) {
            QVERIFY(QFile::remove(h.file));
            // The map is replaced with a named pipe of the same name.
            QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        } else {
            // The mode text is parsed in base 8, so "0444" gives mode 0444.
            QCOMPARE(::chmod(file.constData(), mode_t(situation.toInt(nullptr, 8))), 0);
        }
        QCOMPARE(::stat(file.constData(), &before), 0);
        h->flows()->setReplacePrompt([](const QString &) { return true; });
        runAndCheck(
            h, operation, QStringLiteral("Plan.mindmap"), alert, reason.replace(QLatin1Char('@'), h.file), panelOpens);
        struct stat after = {};
        QCOMPARE(::stat(file.constData(), &after), 0);
        // The same inode and mode show the entry was neither replaced nor given new permissions.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (situation != QLatin1String("fifo"))
            QCOMPARE(TestSupport::readFile(h.file), h.previous);
        QCOMPARE(h.folderEntries(), QStringList { QStringLiteral("Plan.mindmap") });
    }

    // A title of 300 bytes still auto-saves: the name is cut to 200 bytes.
    void longTitleAutoSaves()
    {
        MindMap map;
        // é takes two bytes in UTF-8, so 100 of them plus 100 'x' make 300 bytes.
        map.title = QString(100, QChar(0x00e9)) + QString(100, QLatin1Char('x')); // 300 bytes
        WindowHarness h(map);
        h.editor().addNode(Point(1, 1));
        h->flows()->autoSave();
        QVERIFY(h.flows.savesEnded());
        QVERIFY(!h.editor().isDirty());
        const QString name = QFileInfo(h.editor().lastSavedFilePath().toLocalFile()).fileName();
        // The 100 é fill the 200 bytes, so every 'x' is cut before ".mindmap" is added.
        QCOMPARE(name, QString(100, QChar(0x00e9)) + QStringLiteral(".mindmap"));
    }

    // A real full file system: a small tmpfs, where the sandbox allows mounting one.
    void fullFileSystem()
    {
        Saved h;
        // A new mount namespace with private propagation keeps the tmpfs visible to this process
        // only.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP("this sandbox can't mount a small file system");
        const QString mountPoint = h.dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mountPoint));
        // 48 KB holds the small copied file but not the large map of about 60 KB.
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=48k") != 0)
            QSKIP("this sandbox can't mount a small file system");
        // MNT_DETACH unmounts when the test ends, even if files on the mount are still open.
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
        const QString file = mountPoint + QStringLiteral("/Plan.mindmap");
        QVERIFY(QFile::copy(h.file, file));
        const QByteArray previous = TestSupport::readFile(file);
        // From here on, the document's saved file is the copy on the tmpfs.
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        h.editor().addNode(Point(3, 3));
        LogCapture log;
        h->flows()->autoSave();
        QVERIFY(h.flows.savesEnded());
        QVERIFY(h.editor().isDirty());
        QVERIFY2(h.state().errorMessage().contains(QStringLiteral("No space left on device")),
            qPrintable(h.state().errorMessage()));
        QCOMPARE(TestSupport::readFile(file), previous);
        // Only the old file is left on the full file system, with no partial temporary file beside
        // it.
        QCOMPARE(QDir(mountPoint).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("Plan.mindmap") });
    }
};

QTEST_MAIN(SaveFailuresTest)
#include "tst_SaveFailures.moc"
