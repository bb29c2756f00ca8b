/*
 * Drives a main-window harness through its document flows by posting named commands to the shared
 * command center, then checks what those commands left behind: the editor's map, undo stacks and
 * dirty flag, files on disk, the recent-files list, settings keys, alerts and log lines. Scripted
 * panels take their answers from a list set before each post, and an empty answer stands for a
 * cancelled panel. Timed behaviour (auto-save, zoom-to-fit) runs only when the test advances the
 * flows' virtual clock. Each test builds its own FilesHarness, but RecentFiles and CommandCenter
 * are reached through shared(). The recent-list checks expect that list to hold only what the
 * current test put there.
 */
#include "FilesTestSupport.h"
#include "LinkedArchive.h"
#include "SharedFolder.h"
#include "TestFiles.h"

#include "app/LastDocument.h"
#include "app/RecentFiles.h"
#include "app/WindowState.h"
#include "editor/Bookmark.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <unistd.h>

// Lets QTest::addColumn and QFETCH store the quit prompt's answer in a test-data row;
// quitWithUnsavedWork_data needs the enum registered as a metatype for its column.
Q_DECLARE_METATYPE(DocumentFlows::UnsavedChoice)

namespace {

// Sends a command name, and an optional payload such as a URL, to the shared command center. Every
// assertion written right after a post assumes the handler has already run by the time post
// returns.
void post(const QString &name, const QVariant &object = {})
{
    CommandCenter::shared().post(name, object);
}

// A window over a map, with its flows driven by the test.
struct FilesHarness : WindowHarness
{
    // The map is taken by value and moved into the window harness; the default is an empty
    // MindMap.
    explicit FilesHarness(MindMap map = MindMap())
        : WindowHarness(std::move(map))
    {
    }
    // Builds a path inside the harness's own folder, which most tests use for their documents.
    QString path(const QString &name) const { return dir.filePath(name); }
    // Converts each recent-file URL to a local path and keeps the list's order, so comparing with
    // a one-element list checks both which entry is there and that there is only one.
    QStringList recentPaths() const
    {
        QStringList paths;
        for (const QUrl &url : RecentFiles::shared().urls())
            paths << url.toLocalFile();
        return paths;
    }
    // Dereferences the window's state pointer, so it is only valid while the harness's window
    // exists.
    WindowState &state() const { return *window->windowState(); }
    // Marks the document dirty the way an edit does.
    void edit() const { editor().addNode(Point(5, 5)); }
    // Counts "zoomToFit" posts.
    int fits = 0;
    // Passed to observe in countFits. It lives as long as the harness, and the lambda given with
    // it increments this harness's fits.
    QObject context;
    // Call this before the command whose zoom-to-fit is counted; posts made before the call are
    // not counted.
    void countFits()
    {
        CommandCenter::shared().observe(CommandNames::zoomToFit, &context, [this](const QVariant &) { ++fits; });
    }
};

} // namespace

// Opening, saving, Save As, auto-save and reopening the last document, through the real main
// window with scripted panels, a virtual clock and folders of the test's own.
class DocumentFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- opening

    void openPanel_data()
    {
        QTest::addColumn<QString>("chosen"); // "file", "folder", "empty folder", "corrupt", "" (cancelled)
        QTest::addColumn<QString>("error"); // expected start of the alert, "" for none
        QTest::newRow("file") << "file"
                              << "";
        QTest::newRow("document folder") << "folder"
                                         << "";
        // This row also begins with "folder", so openPanel writes the package and then points the
        // panel at the document.json inside it. QString() and "" both mean that no alert is
        // expected.
        QTest::newRow("the document inside a folder") << "folder's document" << QString();
        // A plain directory with nothing in it; opening it must fail with the same alert prefix as
        // a corrupt file.
        QTest::newRow("folder without document.json") << "empty folder"
                                                      << "Failed to open document: ";
        QTest::newRow("corrupt file") << "corrupt"
                                      << "Failed to open document: ";
        QTest::newRow("cancelled") << ""
                                   << "";
    }

    // Builds whatever the chosen row names on disk and lets the open panel return its path. It
    // then checks either that the editor was left untouched or that it fully adopted the opened
    // map.
    void openPanel()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, error);
        FilesHarness h;
        h.countFits();
        const MindMap opened = titledMap(QStringLiteral("Trip"), { "pack", "go" });
        QString path;
        // For the cancelled row no branch runs, so path stays empty and the panel's answer is a
        // cancellation.
        if (chosen == QLatin1String("file")) {
            path = h.path(QStringLiteral("Trip.mindmap"));
            QVERIFY(MindMapDocument::writeFile(opened, path));
        } else if (chosen.startsWith(QLatin1String("folder"))) {
            path = h.path(QStringLiteral("Trip.mindmap"));
            QVERIFY(MindMapDocument(opened).writePackage(path));
            if (chosen == QLatin1String("folder's document"))
                path += QStringLiteral("/document.json");
        } else if (chosen == QLatin1String("empty folder")) {
            path = h.path(QStringLiteral("Empty"));
            QVERIFY(QDir().mkpath(path));
        } else if (chosen == QLatin1String("corrupt")) {
            path = h.path(QStringLiteral("Bad.mindmap"));
            QVERIFY(writeBytes(path, "{ \"nodes\": "));
        }
        // An edit followed by an undo leaves an entry on the redo stack, and the zoom moves away
        // from 1.0. The failing rows must keep both; the adopting rows must clear or reset them.
        h.edit();
        h.editor().undo(); // a redo step
        h.editor().setCanvasZoom(2.5);
        const MindMap before = h.editor().mindMap();
        // The scripted open panel hands back the next answer in this list.
        h.flows.panels->answers = QStringList { path };

        post(CommandNames::openDocument);

        // Exactly one open panel was shown, and it offered both the .mindmap and the .json
        // extensions.
        QCOMPARE(h.flows.panels->opens.size(), 1);
        QCOMPARE(h.flows.panels->opens.first().nameFilters, QStringList { "Mind Maps (*.mindmap *.json)" });
        QCOMPARE(h.state().showError(), !error.isEmpty());
        if (!error.isEmpty())
            QVERIFY(h.state().errorMessage().startsWith(error));
        // The "file", "folder" and "folder's document" rows open a map. The "empty folder",
        // "corrupt" and cancelled rows must not change it.
        const bool adopted = chosen == QLatin1String("file") || chosen.startsWith(QLatin1String("folder"));
        // For a refused open, the map and the redo step survive and no save location is picked up.
        if (!adopted) {
            QCOMPARE(h.editor().mindMap(), before);
            QVERIFY(!h.editor().redoStack().isEmpty());
            QVERIFY(h.editor().lastSavedFilePath().isEmpty());
            return;
        }
        // An adopted map replaces the map in both the editor and the document, empties both
        // history stacks, and leaves the editor clean with a location Save writes to without
        // asking.
        QCOMPARE(h.editor().mindMap(), opened);
        QCOMPARE(h.document->mindMap(), opened);
        QVERIFY(h.editor().undoStack().isEmpty());
        QVERIFY(h.editor().redoStack().isEmpty());
        QVERIFY(!h.editor().isDirty());
        QVERIFY(h.editor().hasExplicitSavePath());
        // A folder is saved through its "document.json".
        const QString saveFile = chosen == QLatin1String("folder") ? path + QStringLiteral("/document.json") : path;
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(saveFile));
        QCOMPARE(h.settings->value(QStringLiteral("lastSavedFilePath")).toString(), saveFile);
        // A document folder is listed as the folder, under the name the user knows.
        QCOMPARE(h.recentPaths(), QStringList { h.path(QStringLiteral("Trip.mindmap")) });
        // The view is reset for the opened map: zoom back to 1.0 from the 2.5 set above, and no
        // offset.
        QCOMPARE(h.editor().canvasZoom(), 1.0);
        QCOMPARE(h.editor().canvasOffset(), QSizeF(0, 0));
        // Zoom-to-fit is posted 200 ms of virtual time after the open: 199 ms gives no post, and
        // one more millisecond gives exactly one.
        h.flows.advance(199);
        QCOMPARE(h.fits, 0);
        h.flows.advance(1);
        QCOMPARE(h.fits, 1);
    }

    // A document folder opened and edited is saved into its "document.json".
    void savingAnOpenedFolderWritesItsDocument()
    {
        // The package is opened directly by URL rather than through the panel, then edited and
        // saved with plain Save.
        FilesHarness h;
        const QString folder = h.path(QStringLiteral("Trip.mindmap"));
        QVERIFY(MindMapDocument(titledMap(QStringLiteral("Trip"), { "pack" })).writePackage(folder));
        h.window->flows()->openDocumentAt(QUrl::fromLocalFile(folder));
        h.edit();
        post(CommandNames::saveDocument);
        // Opening gave the document an explicit location, so Save writes without showing a panel.
        QVERIFY(h.flows.panels->saves.isEmpty());
        // Reading the folder yields the map with its written node plus the one the edit added, so
        // the save went into the package's document.
        QCOMPARE(MindMapDocument::readFile(folder)->nodes.size(), 2);
        // The recent entry is the folder, not the document.json inside it.
        QCOMPARE(h.recentPaths(), QStringList { folder });
    }

    // Both files enter the recent list, then one is deleted on disk before it is opened from that
    // list.
    void openRecentOfAMissingFile()
    {
        FilesHarness h;
        const QString kept = h.path(QStringLiteral("Kept.mindmap"));
        const QString gone = h.path(QStringLiteral("Gone.mindmap"));
        QVERIFY(MindMapDocument::writeFile(MindMap(), kept));
        QVERIFY(MindMapDocument::writeFile(MindMap(), gone));
        RecentFiles::shared().add(QUrl::fromLocalFile(kept));
        RecentFiles::shared().add(QUrl::fromLocalFile(gone));
        QVERIFY(QFile::remove(gone));
        const MindMap before = h.editor().mindMap();
        post(CommandNames::openRecentFile, QUrl::fromLocalFile(gone));
        QVERIFY(h.state().showError());
        // The alert names the missing file, only that entry leaves the recent list, and the open
        // map stays as it was.
        QCOMPARE(h.state().errorMessage(), QStringLiteral("File not found: Gone.mindmap"));
        QCOMPARE(h.recentPaths(), QStringList { kept });
        QCOMPARE(h.editor().mindMap(), before);
    }

    // Open, like New, first saves a dirty document.
    void openSavesADirtyDocumentFirst()
    {
        FilesHarness h;
        const QString current = h.path(QStringLiteral("Current.mindmap"));
        const QString other = h.path(QStringLiteral("Other.mindmap"));
        QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Other"), { "x" }), other));
        // The true flag gives a location that Save writes to without a panel, as the "chosen" row
        // of save_data shows. Current.mindmap does not exist yet.
        h.editor().recordSave(QUrl::fromLocalFile(current), true);
        h.edit();
        post(CommandNames::openRecentFile, QUrl::fromLocalFile(other));
        // Current.mindmap now holds the edited map, so it was written before Other replaced it in
        // the editor.
        QCOMPARE(MindMapDocument::readFile(current)->nodes.size(), 2);
        QCOMPARE(h.editor().mindMap().title, QStringLiteral("Other"));
    }

    void openingTheOpenDocumentKeepsItsUnsavedChanges_data()
    {
        QTest::addColumn<QString>("how"); // "panel" or "recent"
        QTest::newRow("open panel") << "panel";
        QTest::newRow("open recent") << "recent";
    }

    // The dirty document is saved before it is replaced; when the file chosen is that same
    // document, what opens is the file as just saved, never the version before the changes
    // (which the next save would write over them).
    void openingTheOpenDocumentKeepsItsUnsavedChanges()
    {
        // Run once through the open panel and once through the recent list.
        QFETCH(QString, how);
        FilesHarness h;
        const QString current = h.path(QStringLiteral("Current.mindmap"));
        QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Current"), { "a" }), current));
        // Opens the document the test will reopen, then dirties it with one edit.
        h.window->flows()->openDocumentAt(QUrl::fromLocalFile(current));
        h.edit();
        const MindMap edited = h.editor().mindMap();
        // The one node written with the map plus the node the edit added.
        QCOMPARE(edited.nodes.size(), 2);

        if (how == QLatin1String("panel")) {
            h.flows.panels->answers = QStringList { current };
            post(CommandNames::openDocument);
        } else {
            post(CommandNames::openRecentFile, QUrl::fromLocalFile(current));
        }

        // The reopened map equals the edited one, the editor is clean, and the file on disk
        // matches. Together these show the save happened first and the file was read after it.
        QVERIFY(!h.state().showError());
        QCOMPARE(h.editor().mindMap(), edited);
        QCOMPARE(h.document->mindMap(), edited);
        QVERIFY(!h.editor().isDirty());
        QCOMPARE(*MindMapDocument::readFile(current), edited);
    }

    // A map unpacked from an archive of links opens from the file the kernel reaches, and every
    // save writes that same file: the opened one holds the edit, and nothing outside the
    // archive changes (the link's text, cleaned as words, names a file outside it). A Save As
    // through a link that ends at a missing file makes the file where the kernel would.
    void savesTheFileItOpenedThroughLinks_data()
    {
        QTest::addColumn<QString>("how"); // "save", "auto-save", "folder", "save as"
        QTest::addColumn<QString>("saved"); // the file written, under the archive's "a" folder
        // In the "save" and "auto-save" rows the opened link leads to .bashrc, so saving must
        // write through the link into that file.
        QTest::newRow("save") << "save"
                              << ".bashrc";
        QTest::newRow("auto-save") << "auto-save"
                                   << ".bashrc";
        // Here the link leads to a package folder, so the save lands in its document.json.
        QTest::newRow("document folder") << "folder"
                                         << "Trip/document.json";
        // Here the link carries the target's own name and nothing exists at its end until Save As
        // creates it.
        QTest::newRow("save as to a link to nothing") << "save as"
                                                      << "new.mindmap";
    }

    // Sets up an archive whose link leads to the target file and snapshots everything outside the
    // archive. It then opens, edits and saves by the row's route, and checks the result.
    void savesTheFileItOpenedThroughLinks()
    {
        QFETCH(QString, how);
        QFETCH(QString, saved);
        FilesHarness h;
        // Any replace question is answered yes, so a save is never refused for asking.
        h->flows()->setReplacePrompt([](const QString &) { return true; });
        QTemporaryDir home;
        LinkedArchive archive(home.path());
        QVERIFY(archive.isValid());
        // The first segment of the saved path: ".bashrc", "Trip" or "new.mindmap".
        const QString target = saved.section(QLatin1Char('/'), 0, 0);
        // For Save As the link is the name the user picks. For the other rows it is plan.mindmap.
        const QString link = archive.inside(how == QLatin1String("save as") ? target : QStringLiteral("plan.mindmap"));
        QVERIFY(archive.addLink(QFileInfo(link).fileName(), target));
        // A file named .bashrc is written through named(), so the archive holds one whether or not
        // the row saves into it.
        QVERIFY(TestFiles::writeFile(archive.named(QStringLiteral(".bashrc")), "export EDITOR=vi\n"));
        const MindMap trip = titledMap(QStringLiteral("Trip"), { "pack" });
        // The folder row places a package where the link leads, and the other opening rows place a
        // plain file there. For Save As nothing is created, so the link leads to a missing file.
        if (how == QLatin1String("folder"))
            QVERIFY(MindMapDocument(trip).writePackage(archive.reached(target)));
        else if (how != QLatin1String("save as"))
            QVERIFY(MindMapDocument::writeFile(trip, archive.reached(target)));
        // A snapshot of what lies outside the archive, compared once more after the save.
        const QMap<QString, QByteArray> outside = archive.outside();

        if (how == QLatin1String("save as")) {
            h.edit();
            h.flows.panels->answers = QStringList { link };
            post(CommandNames::saveDocumentAs);
        } else {
            h.window->flows()->openDocumentAt(QUrl::fromLocalFile(link));
            QCOMPARE(h.editor().mindMap(), trip);
            h.edit();
            // Five seconds of virtual time reaches the auto-save delay, as
            // twoEditsThreeSecondsApartSaveOnce traces.
            if (how == QLatin1String("auto-save"))
                h.flows.advance(5000);
            else
                post(CommandNames::saveDocument);
        }

        QVERIFY2(!h.state().showError(), qPrintable(h.state().errorMessage()));
        QVERIFY(!h.editor().isDirty());
        // Reading through the link gives the editor's map, and the recorded location is the file
        // the link reaches rather than the link itself.
        QCOMPARE(*MindMapDocument::readFile(link), h.editor().mindMap());
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(archive.reached(saved)));
        QCOMPARE(archive.outside(), outside);
        // The link is still a link, so the save wrote through it instead of replacing it with a
        // plain file.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A Save As into a shared folder such as /tmp, where another user has put a link of the
    // chosen name, does not write through it into the user's own file; the user's own link is
    // followed as before.
    void saveAsThroughALinkInASharedFolder_data()
    {
        QTest::addColumn<bool>("ownLink");
        QTest::newRow("another user's link") << false;
        QTest::newRow("own link") << true;
    }

    // A link in a shared folder leads to the user's own file, and it is owned either by the user
    // or by another account. Save As onto it must follow only the user's own link.
    void saveAsThroughALinkInASharedFolder()
    {
        QFETCH(bool, ownLink);
        // Making a link owned by another user needs rights the test may not have, so that row is
        // skipped when they are missing.
        if (!ownLink && !SharedFolder::canGiveOwners())
            QSKIP("giving a link to another owner takes root");
        FilesHarness h;
        h->flows()->setReplacePrompt([](const QString &) { return true; });
        SharedFolder folder;
        QVERIFY(folder.isValid());
        const QString own = folder.home(QStringLiteral("Notes.mindmap"));
        QVERIFY(TestFiles::writeFile(own, "mine"));
        const QString link = folder.shared(QStringLiteral("Plan.mindmap"));
        // The link's owner is the current effective user for the own-link row, otherwise
        // SharedFolder's other user.
        QVERIFY(folder.addLink(QStringLiteral("Plan.mindmap"), own, ownLink ? ::geteuid() : SharedFolder::otherUser));
        const QString previous = h.path(QStringLiteral("Previous.mindmap"));
        // A prior location is recorded so the refused case can show that it is kept.
        h.editor().recordSave(QUrl::fromLocalFile(previous), true);
        h.edit();
        h.flows.panels->answers = QStringList { link };
        post(CommandNames::saveDocumentAs);
        // In both cases the link itself is left in place.
        QVERIFY(QFileInfo(link).isSymLink());
        if (ownLink) {
            QVERIFY2(!h.state().showError(), qPrintable(h.state().errorMessage()));
            QCOMPARE(*MindMapDocument::readFile(own), h.editor().mindMap());
            QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(own));
            return;
        }
        // Refused: the alert names the link, the target still holds "mine", and both the old
        // location and the dirty flag are kept.
        QVERIFY(h.state().showError());
        QVERIFY2(h.state().errorMessage().startsWith(QStringLiteral("Failed to save document: ")),
            qPrintable(h.state().errorMessage()));
        QVERIFY2(h.state().errorMessage().contains(QStringLiteral("\"%1\" is a link another user made").arg(link)),
            qPrintable(h.state().errorMessage()));
        QCOMPARE(TestSupport::readFile(own), QByteArray("mine"));
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(previous));
        QVERIFY(h.editor().isDirty());
    }

    // ---- Save and Save As

    void saveAs_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // A name without an extension gets .mindmap appended.
        QTest::newRow("extension added") << "Plan"
                                         << "Plan.mindmap";
        // A .txt or .json ending is replaced by .mindmap.
        QTest::newRow("txt replaced") << "Plan.txt"
                                      << "Plan.mindmap";
        QTest::newRow("json replaced") << "Plan.json"
                                       << "Plan.mindmap";
        // An extension that matches .mindmap in another case is kept as typed.
        QTest::newRow("capitals kept") << "Plan.MINDMAP"
                                       << "Plan.MINDMAP";
    }

    // Saves under the chosen name and checks both what the panel was asked and the file written
    // under the name the extension rule makes.
    void saveAs()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        MindMap map = titledMap(QStringLiteral("Plan"), { "a" });
        FilesHarness h(map);
        h.edit();
        h.flows.panels->answers = QStringList { h.path(chosen) };
        post(CommandNames::saveDocumentAs);
        // QList::value returns a default request when no panel was shown, so the comparisons below
        // fail rather than index past the end.
        const FilePanels::SaveRequest request = h.flows.panels->saves.value(0);
        // The suggested name comes from the map's title, "Plan".
        QCOMPARE(request.suggestedName, QStringLiteral("Plan.mindmap"));
        QCOMPARE(request.folder, h.flows.defaultFolder());
        QVERIFY(QFileInfo(request.folder).isDir()); // made for the panel
        QCOMPARE(request.nameFilters, QStringList { "Corvanta Map (*.mindmap)" });
        const QString file = h.path(written);
        QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 2);
        QVERIFY(!h.editor().isDirty());
        QVERIFY(h.editor().hasExplicitSavePath());
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(file));
        QCOMPARE(h.recentPaths(), QStringList { file });
        // When the rule renamed the file, nothing is created under the name as typed.
        if (chosen != written)
            QVERIFY(!QFileInfo::exists(h.path(chosen)));
    }

    // The name the extension rule makes is the one asked about before it is replaced.
    void saveAsAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << true;
        QTest::newRow("keep") << false;
    }

    // Plan.mindmap already holds "old", and the user types Plan.txt, which the extension rule
    // turns into Plan.mindmap.
    void saveAsAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        FilesHarness h;
        const QString existing = h.path(QStringLiteral("Plan.mindmap"));
        QVERIFY(writeBytes(existing, "old"));
        QStringList asked;
        h->flows()->setReplacePrompt([&](const QString &path) {
            asked << path;
            return replace;
        });
        h.edit();
        h.flows.panels->answers = QStringList { h.path(QStringLiteral("Plan.txt")) };
        post(CommandNames::saveDocumentAs);
        // The question is asked once, about Plan.mindmap and not about the typed Plan.txt.
        QCOMPARE(asked, QStringList { existing });
        // Declining keeps the old bytes and leaves the document dirty. Accepting writes over them
        // and leaves it clean.
        QCOMPARE(TestSupport::readFile(existing) == "old", !replace);
        QCOMPARE(h.editor().isDirty(), !replace);
    }

    // Save As into a folder that does not exist fails with an alert, and the earlier location and
    // the dirty flag survive.
    void saveAsFailureKeepsTheLocation()
    {
        FilesHarness h;
        const QString previous = h.path(QStringLiteral("Previous.mindmap"));
        h.editor().recordSave(QUrl::fromLocalFile(previous), true);
        h.edit();
        h.flows.panels->answers = QStringList { h.path(QStringLiteral("no such folder/Plan")) };
        post(CommandNames::saveDocumentAs);
        QVERIFY(h.state().errorMessage().startsWith(QStringLiteral("Failed to save document: ")));
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(previous));
        QVERIFY(h.editor().isDirty());
    }

    void save_data()
    {
        QTest::addColumn<QString>("location"); // "chosen", "auto-saved", "unwritable", "none"
        QTest::addColumn<bool>("panelOpens");
        QTest::newRow("chosen location: written") << "chosen" << false;
        QTest::newRow("never saved: Save As") << "none" << true;
        QTest::newRow("only auto-saved: Save As") << "auto-saved" << true;
        QTest::newRow("unwritable: Save As, no message") << "unwritable" << true;
    }

    // Sets up the row's kind of location, edits, and posts Save. Either the file is written, or
    // Save falls back to a Save As panel, which the test leaves cancelled.
    void save()
    {
        QFETCH(QString, location);
        QFETCH(bool, panelOpens);
        FilesHarness h;
        const QString file = h.path(QStringLiteral("Plan.mindmap"));
        // true marks a location the user chose. false marks one only auto-save used. The
        // unwritable row chooses a path inside the missing "gone" folder, and "none" records
        // nothing.
        if (location == QLatin1String("chosen"))
            h.editor().recordSave(QUrl::fromLocalFile(file), true);
        else if (location == QLatin1String("auto-saved"))
            h.editor().recordSave(QUrl::fromLocalFile(file), false);
        else if (location == QLatin1String("unwritable"))
            h.editor().recordSave(QUrl::fromLocalFile(h.path(QStringLiteral("gone/Plan.mindmap"))), true);
        h.edit();
        post(CommandNames::saveDocument);
        // Only a chosen location that can be written avoids the panel. Even the unwritable row
        // shows no alert and just opens Save As.
        QCOMPARE(h.flows.panels->saves.size(), panelOpens ? 1 : 0);
        QVERIFY(!h.state().showError());
        QCOMPARE(h.editor().isDirty(), panelOpens); // the panel was cancelled
        if (!panelOpens) {
            // The written file holds the edited map, and it becomes the only recent entry.
            QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 2);
            QCOMPARE(h.recentPaths(), QStringList { file });
        }
    }

    // After New, a document the user never placed is auto-saved in the default folder, and Save
    // still asks where it goes, whatever was opened before.
    void newDocumentForgetsTheChosenLocation()
    {
        // Opens a file, which gives an explicit location, then starts a new document, edits it and
        // lets auto-save run.
        FilesHarness h;
        const QString opened = h.path(QStringLiteral("Opened.mindmap"));
        QVERIFY(MindMapDocument::writeFile(titledMap(QStringLiteral("Opened"), { "a" }), opened));
        h->flows()->openDocumentAt(QUrl::fromLocalFile(opened));
        QVERIFY(h.editor().hasExplicitSavePath());
        post(CommandNames::newDocument);
        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        // The new document is auto-saved into the default folder, not over Opened.mindmap.
        const QString autoSaved = QDir(h.flows.defaultFolder()).filePath(QStringLiteral("Untitled Map.mindmap"));
        QVERIFY(QFileInfo::exists(autoSaved));
        // A second edit followed by Save opens a panel. The auto-saved copy still has its earlier
        // two nodes, and Opened.mindmap keeps its one.
        h.edit();
        post(CommandNames::saveDocument);
        QCOMPARE(h.flows.panels->saves.size(), 1);
        QCOMPARE(MindMapDocument::readFile(autoSaved)->nodes.size(), 2); // not written silently
        QCOMPARE(MindMapDocument::readFile(opened)->nodes.size(), 1);
    }

    // ---- auto-save

    void autoSaveOfANeverSavedMap_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("written");
        // An empty title falls back to the name Untitled.
        QTest::newRow("empty title") << "" << QStringList() << "Untitled.mindmap";
        // Taken names are skipped: with Untitled and Untitled 1 present, the next free one is
        // Untitled 2.
        QTest::newRow("names taken") << "" << QStringList { "Untitled.mindmap", "Untitled 1.mindmap" }
                                     << "Untitled 2.mindmap";
        // A slash in the title becomes a hyphen in the file name.
        QTest::newRow("slash") << "Q1/Q2 Plan" << QStringList() << "Q1-Q2 Plan.mindmap";
    }

    // Puts files under the row's taken names in the default folder, then lets the first auto-save
    // pick a name. It checks that the other files are untouched and that later auto-saves reuse
    // the same file.
    void autoSaveOfANeverSavedMap()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, existing);
        QFETCH(QString, written);
        MindMap map;
        map.title = title;
        FilesHarness h(map);
        const QDir folder(h.flows.defaultFolder());
        // The default folder is created first so the taken names can be written into it.
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        for (const QString &name : existing)
            QVERIFY(writeBytes(folder.filePath(name), "someone else's"));
        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        const QString file = folder.filePath(written);
        QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 2);
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(file));
        // An auto-save location is recorded but not marked as chosen by the user.
        QVERIFY(!h.editor().hasExplicitSavePath());
        for (const QString &name : existing)
            QCOMPARE(TestSupport::readFile(folder.filePath(name)), QByteArray("someone else's"));
        // Later auto-saves overwrite the same file; Save still asks.
        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 3);
        // Exactly one file was added beside the taken names, so the second auto-save reused the
        // first one's name.
        QCOMPARE(folder.entryList(QDir::Files).size(), existing.size() + 1);
        post(CommandNames::saveDocument);
        QCOMPARE(h.flows.panels->saves.size(), 1);
    }

    // Armed by the change that made the document dirty, not by later ones.
    void twoEditsThreeSecondsApartSaveOnce()
    {
        // Worked timeline: the first edit at 0 ms arms auto-save and the second edit at 3000 ms
        // does not re-arm it. At 4999 ms nothing is written; at 5000 ms one save writes both
        // edits. A further minute brings no second log line.
        FilesHarness h;
        const QString file = h.path(QStringLiteral("Plan.mindmap"));
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        LogCapture log;
        h.edit();
        h.flows.advance(3000);
        h.edit();
        h.flows.advance(1999);
        QVERIFY(!QFileInfo::exists(file));
        h.flows.advance(1);
        QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 3);
        h.flows.advance(60000);
        QCOMPARE(log.startingWith(QStringLiteral("Corvanta: auto-saved to ")),
            QStringList { QStringLiteral("Corvanta: auto-saved to ") + file });
        QVERIFY(!h.editor().isDirty());
    }

    // A failed auto-save is logged, shown once, and tried again at the next change.
    void failedAutoSaveIsShownOnceAndRetried()
    {
        // The location lies in a folder "later" that does not exist yet, so the first auto-saves
        // fail.
        FilesHarness h;
        const QString folder = h.path(QStringLiteral("later"));
        const QString file = folder + QStringLiteral("/Plan.mindmap");
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        LogCapture log;
        // Counts changes of the alert flag, to show that the retry raises no second alert.
        QSignalSpy alerts(&h.state(), &WindowState::showErrorChanged);

        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(h.editor().isDirty());
        QCOMPARE(
            log.startingWith(QStringLiteral("Corvanta: auto-save FAILED for ") + file + QStringLiteral(": ")).size(),
            1);
        QVERIFY(h.state().showError());
        QVERIFY(h.state().errorMessage().startsWith(QStringLiteral("Auto-save failed: ")));
        // The alert is dismissed and the spy cleared, so any alert from here on would be recorded.
        h.state().setShowError(false);
        alerts.clear();

        // After a failure the timer is not armed again on its own; the next edit arms it.
        QVERIFY(!h->flows()->isAutoSaveArmed());
        h.edit(); // the next change tries again, without a second alert
        QVERIFY(h->flows()->isAutoSaveArmed());
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        // The retry fails again and is logged, but the alert does not come back.
        QCOMPARE(log.startingWith(QStringLiteral("Corvanta: auto-save FAILED")).size(), 2);
        QVERIFY(alerts.isEmpty());

        // Once the folder exists, the next edit's auto-save succeeds and writes a map that holds
        // all three edits.
        QVERIFY(QDir().mkpath(folder));
        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(!h.editor().isDirty());
        QCOMPARE(MindMapDocument::readFile(file)->nodes.size(), 4);
    }

    // With the documents folder reported as empty, a never-saved map has nowhere to be auto-saved:
    // it stays dirty and an alert is shown.
    void autoSaveWithoutADocumentsFolder()
    {
        FilesHarness h;
        h->flows()->setDocumentsFolder([] { return QString(); });
        h.edit();
        h.flows.advance(DocumentFlows::autoSaveDelayMs);
        QVERIFY(h.editor().isDirty());
        QVERIFY(h.state().errorMessage().startsWith(QStringLiteral("Auto-save failed: ")));
    }

    void autoSaveWhenTheApplicationGoesInactive_data()
    {
        // Going inactive writes only when there are unsaved changes.
        QTest::addColumn<bool>("dirty");
        QTest::newRow("unsaved changes: written") << true;
        QTest::newRow("none: nothing written") << false;
    }

    // Emits the application's state change directly, as the platform would, and waits until the
    // saves it starts have ended.
    void autoSaveWhenTheApplicationGoesInactive()
    {
        QFETCH(bool, dirty);
        FilesHarness h;
        const QString file = h.path(QStringLiteral("Plan.mindmap"));
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        if (dirty)
            h.edit();
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(h.flows.savesEnded());
        // The file exists only if there was something to write, and the editor is clean either
        // way.
        QCOMPARE(QFileInfo::exists(file), dirty);
        QVERIFY(!h.editor().isDirty());
    }

    // ---- quitting with work that could not be saved

    void quitWithUnsavedWork_data()
    {
        // The prompt's answer, the Save As panel's answer, whether mayQuit allows the quit at
        // once, and whether the callback asks to quit again after saving.
        QTest::addColumn<DocumentFlows::UnsavedChoice>("choice");
        QTest::addColumn<QString>("saveAsAnswer");
        QTest::addColumn<bool>("quitsNow");
        QTest::addColumn<bool>("quitsAfterSaving");
        QTest::newRow("discard") << DocumentFlows::UnsavedChoice::discard << "" << true << false;
        QTest::newRow("cancel") << DocumentFlows::UnsavedChoice::cancel << "" << false << false;
        // "Kept" becomes Kept.mindmap by the extension rule, which the last check reads back.
        QTest::newRow("save as") << DocumentFlows::UnsavedChoice::saveAs << "Kept" << false << true;
        QTest::newRow("save as, cancelled") << DocumentFlows::UnsavedChoice::saveAs << "" << false << false;
    }

    // Makes auto-save before quit impossible, then checks how mayQuit handles each answer to the
    // unsaved-work question.
    void quitWithUnsavedWork()
    {
        QFETCH(DocumentFlows::UnsavedChoice, choice);
        QFETCH(QString, saveAsAnswer);
        QFETCH(bool, quitsNow);
        QFETCH(bool, quitsAfterSaving);
        FilesHarness h;
        h->flows()->setDocumentsFolder([] { return QString(); }); // nowhere to auto-save
        // Every question about unsaved work gets the row's choice.
        h->flows()->setUnsavedPrompt([choice] { return choice; });
        // An empty answer makes the Save As panel count as cancelled.
        h.flows.panels->answers = QStringList { saveAsAnswer.isEmpty() ? QString() : h.path(saveAsAnswer) };
        h.edit();
        // The auto-save before quitting fails because there is no folder, so the document stays
        // dirty.
        post(CommandNames::autoSaveBeforeQuit);
        QVERIFY(h.editor().isDirty());
        QVERIFY(!h.state().showError()); // the question says it
        bool quitAgain = false;
        // Only discard allows quitting at once. After a successful Save As the callback asks
        // again, and a cancelled Save As neither quits nor asks.
        QCOMPARE(h->flows()->mayQuit([&] { quitAgain = true; }), quitsNow);
        QCOMPARE(quitAgain, quitsAfterSaving);
        if (quitsAfterSaving)
            QCOMPARE(MindMapDocument::readFile(h.path(QStringLiteral("Kept.mindmap")))->nodes.size(), 2);
    }

    // Quitting with nothing unsaved must never show the question.
    void quitWithNothingUnsavedDoesNotAsk()
    {
        FilesHarness h;
        h->flows()->setUnsavedPrompt([] {
            // QFAIL returns from the function it is written in, which has to return void. It sits
            // in an immediately called inner lambda, so the outer one can still return a choice.
            [] { QFAIL("asked"); }();
            return DocumentFlows::UnsavedChoice::cancel;
        });
        // mayQuit is called without a callback and must allow the quit at once.
        QVERIFY(h->flows()->mayQuit());
    }

    // ---- reopening the last document at launch

    void reopenLogLines_data()
    {
        QTest::addColumn<QString>("stored"); // "bookmark", "path", "both", "none", "unresolvable", ...
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QStringList>("lines"); // %1 stands for the file's path
        QTest::addColumn<bool>("found");
        // The line logged when a scoped bookmark resolves, with %1 filled in later.
        const QString scoped = "Corvanta: recent entry names %1 (stale=0)";
        QTest::newRow("bookmark") << "bookmark" << true << QStringList { scoped } << true;
        // A bookmark that still resolves but whose file is gone logs a second line, and no
        // location is returned.
        QTest::newRow("bookmark of a deleted file")
            << "bookmark" << false << QStringList { scoped, "Corvanta: last-saved file does not exist at %1" } << false;
        QTest::newRow("path only") << "path" << true << QStringList { "Corvanta: no recent entry, using path %1" }
                                   << true;
        QTest::newRow("nothing stored") << "none" << true
                                        << QStringList { "Corvanta: no last-saved file in the settings" } << false;
        // The scoped resolution is made to fail, so the plain one is used and logs its own line.
        QTest::newRow("plain bookmark") << "plain" << true
                                        << QStringList { "Corvanta: plain recent entry names %1 (stale=0)" } << true;
        // Unreadable bookmark bytes log the same fallback line in both rows. A location is found
        // only when a path was stored too.
        QTest::newRow("unresolvable bookmark, path")
            << "unresolvable+path" << true << QStringList { "Corvanta: recent entry unreadable — falling back to path" }
            << true;
        QTest::newRow("unresolvable bookmark, no path")
            << "unresolvable" << true << QStringList { "Corvanta: recent entry unreadable — falling back to path" }
            << false;
    }

    // Stores the row's keys in a fresh settings file, calls LastDocument::locate directly, and
    // compares its exact log lines and result.
    void reopenLogLines()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fileThere);
        QFETCH(QStringList, lines);
        QFETCH(bool, found);
        QTemporaryDir dir;
        // A settings store of its own in a temporary folder, apart from any harness.
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        const QString file = dir.filePath(QStringLiteral("Plan.mindmap"));
        if (fileThere)
            QVERIFY(writeBytes(file, "{}"));
        // Default access functions, with only resolveScoped replaced for the plain row.
        LastDocument::Access access;
        // A real bookmark of the file is stored for both the scoped and the plain rows.
        if (stored == QLatin1String("bookmark") || stored == QLatin1String("plain"))
            settings.setValue(QStringLiteral("lastSavedFileBookmark"), *Bookmark::create(QUrl::fromLocalFile(file)));
        if (stored == QLatin1String("plain"))
            access.resolveScoped = [](const QByteArray &) { return std::optional<Bookmark::Resolved>(); };
        // Bytes that no bookmark resolves from.
        if (stored.startsWith(QLatin1String("unresolvable")))
            settings.setValue(QStringLiteral("lastSavedFileBookmark"), QByteArray("not a path"));
        if (stored == QLatin1String("path") || stored.endsWith(QLatin1String("+path")))
            settings.setValue(QStringLiteral("lastSavedFilePath"), file);
        QStringList logged;
        const std::optional<LastDocument::Location> location = LastDocument::locate(
            settings, [&](const QString &line) { logged << line; }, access);
        // Fills the file's path into the expected lines that carry %1.
        for (QString &line : lines)
            if (line.contains(QLatin1String("%1")))
                line = line.arg(file);
        QCOMPARE(logged, lines);
        QCOMPARE(location.has_value(), found);
        if (found)
            QCOMPARE(location->url, QUrl::fromLocalFile(file));
    }

    // The last document's location is recorded and the file written. Loading it at launch must
    // then restore the map, the recent entry and the held URL, and log the node count.
    void reopenAtLaunch()
    {
        FilesHarness h;
        h.countFits();
        const QString file = h.path(QStringLiteral("Plan.mindmap"));
        const MindMap map = titledMap(QStringLiteral("Plan"), { "a", "b", "c" });
        QVERIFY(MindMapDocument::writeFile(map, file));
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        // A zoom of 2.0 set beforehand shows that reopening at launch leaves the zoom alone,
        // unlike opening from the panel.
        h.editor().setCanvasZoom(2.0);
        LogCapture log;
        h->flows()->loadLastDocument();
        QCOMPARE(h.editor().mindMap(), map);
        QVERIFY(!h.editor().isDirty());
        QVERIFY(h.editor().hasExplicitSavePath());
        QCOMPARE(h.recentPaths(), QStringList { file });
        // The editor keeps access to the reopened file's URL.
        QCOMPARE(h.editor().heldScopedURL(), QUrl::fromLocalFile(file));
        QCOMPARE(h.editor().canvasZoom(), 2.0); // not reset here
        QCOMPARE(log.startingWith(QStringLiteral("Corvanta: loaded")),
            QStringList { QStringLiteral("Corvanta: loaded 3 nodes from Plan.mindmap") });
        // Here zoom-to-fit comes 300 ms after loading, where opening from the panel takes 200 ms.
        h.flows.advance(299);
        QCOMPARE(h.fits, 0);
        h.flows.advance(1);
        QCOMPARE(h.fits, 1);
    }

    // A deleted file keeps both keys; a corrupt one is reported and both keys go.
    void reopenThatFails_data()
    {
        QTest::addColumn<bool>("corrupt");
        QTest::newRow("deleted") << false;
        QTest::newRow("corrupt") << true;
    }

    // The recorded file is either missing, because it is never written, or holds text that is not
    // JSON. The map must stay unchanged either way.
    void reopenThatFails()
    {
        QFETCH(bool, corrupt);
        FilesHarness h;
        const QString file = h.path(QStringLiteral("Plan.mindmap"));
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        if (corrupt)
            QVERIFY(writeBytes(file, "not json"));
        const MindMap before = h.editor().mindMap();
        LogCapture log;
        h->flows()->loadLastDocument();
        QCOMPARE(h.editor().mindMap(), before);
        // Both settings keys survive a missing file and are removed for a corrupt one, and only
        // the corrupt case shows an alert.
        QCOMPARE(h.settings->contains(QStringLiteral("lastSavedFilePath")), !corrupt);
        QCOMPARE(h.settings->contains(QStringLiteral("lastSavedFileBookmark")), !corrupt);
        QCOMPARE(h.state().showError(), corrupt);
        if (corrupt) {
            QVERIFY(h.state().errorMessage().startsWith(QStringLiteral("Could not open last document: ")));
            QCOMPARE(log.startingWith(QStringLiteral("Corvanta: load failed: ")).size(), 1);
        } else {
            QCOMPARE(log.startingWith(QStringLiteral("Corvanta: last-saved file does not exist at ")),
                QStringList { QStringLiteral("Corvanta: last-saved file does not exist at ") + file });
        }
    }
};

// The tests emit applicationStateChanged through qApp, which needs the GUI application object
// QTEST_MAIN creates when Qt GUI is linked.
QTEST_MAIN(DocumentFilesTest)
#include "tst_DocumentFiles.moc"
