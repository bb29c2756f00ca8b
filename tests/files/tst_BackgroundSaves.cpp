#include "FilesTestSupport.h"

#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"

#include <QGuiApplication>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace {

void post(const QString &name)
{
    CommandCenter::shared().post(name);
}

// The real writer, held on its thread until the test lets it go. It counts the writes and how
// many ran at once; a write on the window's thread is never held (nothing could let it go) but
// counted, so a window that waits for a save shows as a count, not as a hang.
class HeldWriter
{
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = true;
        int started = 0;
        int running = 0;
        int mostAtOnce = 0;
        int onWindowThread = 0;
    };

public:
    DocumentFlows::Writer writer() const
    {
        return
            [s = m_shared, window = QThread::currentThread()](const MindMap &map, const QString &path, QString *error) {
                {
                    std::unique_lock lock(s->mutex);
                    ++s->started;
                    s->mostAtOnce = std::max(s->mostAtOnce, ++s->running);
                    if (QThread::currentThread() == window)
                        ++s->onWindowThread;
                    else
                        s->changed.wait(lock, [&] { return !s->held; });
                }
                const bool written = MindMapDocument::writeFile(map, path, error);
                std::lock_guard lock(s->mutex);
                --s->running;
                return written;
            };
    }
    void letGo()
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->held = false;
        m_shared->changed.notify_all();
    }
    int started() const { return read(&Shared::started); }
    int mostAtOnce() const { return read(&Shared::mostAtOnce); }
    int onWindowThread() const { return read(&Shared::onWindowThread); }

private:
    int read(int Shared::*field) const
    {
        std::lock_guard lock(m_shared->mutex);
        return (*m_shared).*field;
    }

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// A window whose auto-saves go through a held writer; "Plan.mindmap" is its chosen save
// location, or, never saved, it auto-saves into the default folder.
struct HeldSaves : WindowHarness
{
    HeldWriter held;
    QString file;

    explicit HeldSaves(bool neverSaved = false)
        : WindowHarness(titledMap(QStringLiteral("Plan"), { "root" }))
    {
        window->flows()->setWriter(held.writer());
        if (!neverSaved) {
            file = dir.filePath(QStringLiteral("Plan.mindmap"));
            editor().recordSave(QUrl::fromLocalFile(file), true);
        }
    }
    HeldSaves &h() { return *this; }
    void edit() const { editor().addNode(Point(5, 5)); }
    qsizetype topicsIn(const QString &path) const
    {
        const std::optional<MindMap> map = MindMapDocument::readFile(path);
        return map ? map->nodes.size() : -1;
    }
    // An edit, its auto-save under way and held, and one more edit made meanwhile.
    bool editWhileSaving()
    {
        edit();
        ManualScheduler::advance(flows.clock, DocumentFlows::autoSaveDelayMs);
        if (!QTest::qWaitFor([this] { return held.started() == 1; }))
            return false;
        edit();
        return window->flows()->isSaving() && editor().isDirty() && held.onWindowThread() == 0;
    }
};

} // namespace

// Auto-saves are written off the window's thread: the window goes on while a large map is
// written, one write runs at a time, and everything that writes or replaces the document waits
// for a running one, so no edit is lost or taken for saved.
class BackgroundSavesTest : public QObject
{
    Q_OBJECT

private slots:
    void editMadeWhileSavingIsWrittenNext_data()
    {
        QTest::addColumn<bool>("neverSaved");
        QTest::newRow("to its save location") << false;
        QTest::newRow("never saved: a new file in the default folder") << true;
    }

    void editMadeWhileSavingIsWrittenNext()
    {
        QFETCH(bool, neverSaved);
        HeldSaves h(neverSaved);
        QVERIFY(h.editWhileSaving());
        h.held.letGo();
        QVERIFY(h.flows.savesEnded());

        const QString file
            = neverSaved ? QDir(h.flows.defaultFolder()).filePath(QStringLiteral("Plan.mindmap")) : h.file;
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(file));
        QCOMPARE(h.topicsIn(file), 2); // the map as it was when the save began
        QVERIFY(h.editor().isDirty()); // the later edit is not taken for saved
        QVERIFY(h->flows()->isAutoSaveArmed());

        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QCOMPARE(h.topicsIn(file), 3);
        QVERIFY(!h.editor().isDirty());
        QCOMPARE(h.editor().hasExplicitSavePath(), !neverSaved);
        if (neverSaved) // the same file again
            QCOMPARE(
                QDir(h.flows.defaultFolder()).entryList(QDir::Files), QStringList { QStringLiteral("Plan.mindmap") });
        QCOMPARE(h.held.mostAtOnce(), 1);
        QCOMPARE(h.held.onWindowThread(), 0);
    }

    // Saves asked for while one is written come to one more write, of the map as it is then.
    void savesAskedForMeanwhileBecomeOneWrite()
    {
        HeldSaves h;
        QVERIFY(h.editWhileSaving());
        h->flows()->autoSave();
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        h.edit();
        h->flows()->autoSave();
        QCOMPARE(h.held.started(), 1);
        h.held.letGo();
        QVERIFY(h.flows.savesEnded());
        QCOMPARE(h.held.started(), 2);
        QCOMPARE(h.held.mostAtOnce(), 1);
        QCOMPARE(h.topicsIn(h.file), 4);
        QVERIFY(!h.editor().isDirty());
    }

    // Quitting, saving and replacing the document while an auto-save is written wait for it,
    // then write the newest map; the ended save never marks the newer map, or another
    // document, as saved.
    void waitsForARunningSave_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("quit") << "quit";
        QTest::newRow("save") << "save";
        QTest::newRow("save as") << "save as";
        QTest::newRow("new document") << "new";
        QTest::newRow("open another") << "open";
    }

    void waitsForARunningSave()
    {
        QFETCH(QString, action);
        HeldSaves h;
        const QString other = h.dir.filePath(QStringLiteral("Other.mindmap"));
        QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Other"), { "a", "b", "c", "d", "e" }), other));
        QVERIFY(h.editWhileSaving());
        h.held.letGo(); // the write may end now, but its result waits for the event loop
        QVERIFY(h->flows()->isSaving());

        if (action == QLatin1String("quit")) {
            post(CommandNames::autoSaveBeforeQuit);
            QVERIFY(h->flows()->mayQuit());
        } else if (action == QLatin1String("save")) {
            post(CommandNames::saveDocument);
        } else if (action == QLatin1String("save as")) {
            h.flows.panels->answers = QStringList { h.dir.filePath(QStringLiteral("Copy.mindmap")) };
            post(CommandNames::saveDocumentAs);
        } else if (action == QLatin1String("new")) {
            post(CommandNames::newDocument);
        } else {
            h->flows()->openDocumentAt(QUrl::fromLocalFile(other));
        }
        QVERIFY(!h->flows()->isSaving());
        QCOMPARE(h.held.mostAtOnce(), 1);
        QCOMPARE(h.held.onWindowThread(), 1); // the write of the newest map, once the other ended

        const QString newest
            = action == QLatin1String("save as") ? h.dir.filePath(QStringLiteral("Copy.mindmap")) : h.file;
        QCOMPARE(h.topicsIn(newest), 3);
        QVERIFY(!h.editor().isDirty());
        if (action == QLatin1String("new"))
            QVERIFY(h.editor().lastSavedFilePath().isEmpty());
        else if (action == QLatin1String("open"))
            QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(other));
        else
            QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(newest));
        // Nothing written later changes what is on disk.
        QVERIFY(h.flows.savesEnded());
        QCOMPARE(h.topicsIn(newest), 3);
        QCOMPARE(h.topicsIn(other), 5);
    }

    // A write that fails in the background is shown once; an edit made while it ran is a change
    // after the failure, so it is tried again.
    void failureWhileEditingIsShownAndRetried()
    {
        HeldSaves h;
        const QString folder = h.dir.filePath(QStringLiteral("later"));
        h.file = folder + QStringLiteral("/Plan.mindmap");
        h.editor().recordSave(QUrl::fromLocalFile(h.file), true);
        QVERIFY(h.editWhileSaving());
        h.held.letGo();
        QVERIFY(h.flows.savesEnded());
        QVERIFY(h.editor().isDirty());
        QVERIFY(h->windowState()->errorMessage().startsWith(QStringLiteral("Auto-save failed: ")));
        QVERIFY(h->flows()->isAutoSaveArmed());

        QVERIFY(QDir().mkpath(folder));
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(!h.editor().isDirty());
        QCOMPARE(h.topicsIn(h.file), 3);
    }
};

QTEST_MAIN(BackgroundSavesTest)
#include "tst_BackgroundSaves.moc"
