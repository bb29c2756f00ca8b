/*
 * Checks the application shell with Qt Test. Most cases build an AppHarness, sometimes with a path
 * to open, then inspect its editor, main window and recorded exit codes; other cases drive
 * AppDelegate or the shared AppWindows registry directly. CommandCenter::shared(),
 * AppWindows::shared() and the QApplication style and palette outlive each test function, so each
 * case closes the windows it opens and flushes deferred deletions, and the appearance case puts
 * the desktop look back. Each data-driven case pairs a _data function, which adds columns and
 * rows, with a body that fetches those columns by the same names.
 */
#include "AppTestSupport.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/CorvantaApp.h"
#include "app/ErrorAlert.h"
#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"
#include "widgets/Appearance.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QUrl>
#include <QWindow>

// The application around the main window: launching with a file, quitting through one path,
// closing and Ctrl+W minimising, the windows opened by id, and the appearance setting.
class ApplicationTest : public QObject
{
    Q_OBJECT

    // One row for each window opened by id.
    static void addWindowIdRows()
    {
        // The column name must match QFETCH(QString, id) in the escape and placement tests. The
        // ids come from the AppWindows accessors, so renaming an id needs no change here.
        QTest::addColumn<QString>("id");
        QTest::newRow("settings") << AppWindows::settingsId();
        QTest::newRow("theme manager") << AppWindows::themeManagerId();
        QTest::newRow("theme builder") << AppWindows::themeBuilderId();
    }

private slots:
    void startsWithTheDefaultMap()
    {
        // With no path given, the harness starts on the built-in default map checked below.
        AppHarness h;
        const MindMap &map = h.editor().mindMap();
        QCOMPARE(map.title, QStringLiteral("Untitled Map"));
        QCOMPARE(map.nodes.size(), 1);
        QCOMPARE(map.nodes.first().title, QStringLiteral("Start Here"));
        QCOMPARE(map.nodes.first().position, Point(400, 300));
        QCOMPARE(map.canvas.background, QStringLiteral("#FAF8F2"));
        QVERIFY(h.window()->isVisible());
        // Closing the main window only minimises it, so a last window closing must never end the
        // event loop; quitting goes through the delegate instead.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
    }

    void opensTheFileItIsGiven()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Roadmap.mindmap"));
        // Three topics make both the "3 nodes" log line and the "3 topics" window title expected
        // below.
        MindMap map = NamedMap().topic("one").topic("two").topic("three").map;
        map.title = QStringLiteral("Roadmap");
        QVERIFY(MindMapDocument::writeFile(map, file));
        // ignoreMessage both hides the info line and makes the test fail if the line never comes,
        // so it must be registered before the harness loads the file.
        QTest::ignoreMessage(QtInfoMsg, "Corvanta: loaded 3 nodes from Roadmap.mindmap");
        // The recent-entry message ends with a path inside the temporary directory, which differs
        // on each run, so only its prefix is matched.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Corvanta: saved the recent entry for "));
        AppHarness h(file);
        QCOMPARE(h.editor().mindMap(), map);
        QCOMPARE(h.app->document()->mindMap(), map);
        // Loading a file is not an edit: nothing to save and nothing to undo.
        QVERIFY(!h.editor().isDirty());
        QVERIFY(h.editor().undoStack().isEmpty());
        // A later plain save writes back to the file that was opened.
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(file));
        // The title joins map.title with the node count, here "Roadmap" and 3.
        QCOMPARE(h.window()->windowTitle(), QString::fromUtf8("Roadmap — 3 topics"));
    }

    // A document folder is read through its "document.json", which later saves write.
    void opensADocumentFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Trip.mindmap"));
        MindMap map = NamedMap().topic("pack").topic("go").map;
        // writePackage makes a folder, not a single file, under the ".mindmap" name.
        QVERIFY(MindMapDocument(map).writePackage(folder));
        QTest::ignoreMessage(QtInfoMsg, "Corvanta: loaded 2 nodes from Trip.mindmap");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Corvanta: saved the recent entry for "));
        AppHarness h(folder);
        QCOMPARE(h.editor().mindMap(), map);
        // The folder itself is not the save target; its "document.json" inside is.
        QCOMPARE(h.editor().lastSavedFilePath(), QUrl::fromLocalFile(folder + QStringLiteral("/document.json")));
    }

    void reportsAFileThatCannotBeOpened_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "File not found: map.mindmap";
        // This is valid JSON, but "nodes" is a number rather than a list. Only the fixed prefix is
        // compared because the parser's detail follows it.
        QTest::newRow("not a map") << QByteArray("{ \"nodes\": 3 }") << "Failed to open document: ";
    }

    void reportsAFileThatCannotBeOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("map.mindmap"));
        // The "missing" row writes nothing, so the path does not exist when the harness opens it.
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        AppHarness h(file);
        QVERIFY(h.window()->windowState()->showError());
        // On failure, QVERIFY2 prints the actual message so the mismatch is visible.
        QVERIFY2(h.window()->windowState()->errorMessage().startsWith(message),
            qPrintable(h.window()->windowState()->errorMessage()));
        // The alert comes up over the window once the window shows.
        QCoreApplication::sendPostedEvents();
        // Checking box() first keeps isVisible() from being called through a null pointer while no
        // alert was made.
        QVERIFY(h.window()->errorAlert()->box() && h.window()->errorAlert()->box()->isVisible());
        QCOMPARE(h.window()->errorAlert()->box()->parentWidget(), h.window());
        // A failed open leaves the default map in place rather than an empty one.
        QCOMPARE(h.editor().mindMap().nodes.first().title, QStringLiteral("Start Here"));
    }

    // File ▸ Quit, SIGTERM and SIGINT: "autoSaveBeforeQuit" first (the observers have saved
    // when it returns), then the loop ends with status 0.
    void quitSavesFirst()
    {
        AppHarness h;
        const QString file = h.dir.filePath(QStringLiteral("Plan.mindmap"));
        // This gives the dirty document a file to save to, so the quit-time save writes
        // Plan.mindmap.
        h.editor().recordSave(QUrl::fromLocalFile(file), true);
        // Adding a node makes the document dirty, so there is something to save.
        h.editor().addNode(Point(5, 5));
        QStringList posted;
        bool savedWhenPosted = false;
        // The harness built the application first, so its own observers were registered before
        // this one; finding the file already present proves the save ran before this callback.
        CommandCenter::shared().observe(CommandNames::autoSaveBeforeQuit, h.app.get(), [&](const QVariant &) {
            posted << CommandNames::autoSaveBeforeQuit;
            savedWhenPosted = QFileInfo::exists(file); // observers run in registration order
        });
        QAction *quit = menuItem(h.window()->menuBar(), QStringLiteral("File"), QStringLiteral("Quit"));
        QVERIFY(quit);
        quit->trigger();
        QCOMPARE(posted, QStringList { CommandNames::autoSaveBeforeQuit });
        QVERIFY(savedWhenPosted);
        QVERIFY(!h.editor().isDirty());
        // The harness records exit codes instead of ending the process; one entry of 0 means one
        // clean exit.
        QCOMPARE(h.exits, QList<int> { 0 });
        // A second Quit while already quitting neither posts again nor exits again.
        quit->trigger(); // already quitting
        QCOMPARE(posted.size(), 1);
    }

    void quitGuardCanKeepTheApplication()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        AppDelegate delegate(settings);
        QList<int> exits;
        delegate.setExit([&](int code) { exits << code; });
        bool allow = false;
        // The guard returns false, so a quit the user asked for is refused after its save request
        // is posted.
        delegate.setQuitGuard([&] { return allow; });
        QSignalSpy posts(&CommandCenter::shared(), &CommandCenter::posted);
        // Passing true lets the guard decide: one command is posted, but no exit follows.
        delegate.requestQuit(true);
        QCOMPARE(posts.size(), 1);
        QVERIFY(exits.isEmpty());
        delegate.requestQuit(false); // a session ending does not ask
        QCOMPARE(exits, QList<int> { 0 });
    }

    void closingTheMainWindowMinimizesIt()
    {
        AppHarness h;
        QVERIFY(QTest::qWaitForWindowExposed(h.window()));
        // close() returns false because the close event was refused, and the window was minimised
        // instead.
        QVERIFY(!h.window()->close());
        QVERIFY(h.window()->isMinimized());
        QVERIFY(h.window()->isVisible()); // still there, with its document

        // A window opened later closes normally.
        QPointer<QWidget> manager = AppWindows::shared().open(AppWindows::themeManagerId());
        QVERIFY(manager);
        QVERIFY(manager->close());
        // Closing schedules deletion; flushing DeferredDelete lets the QPointer clear now instead
        // of at some later event-loop turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!manager);
    }

    void ctrlWMinimizesTheActiveWindow_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("Ctrl+W") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Alt+W") << (Qt::ControlModifier | Qt::AltModifier) << true;
        // Adding Shift makes a different shortcut, so the window stays as it was.
        QTest::newRow("Ctrl+Shift+W") << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    }

    void ctrlWMinimizesTheActiveWindow()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, minimized);
        AppHarness h;
        h.window()->activateWindow();
        // The key must go to an active window for the shortcut to fire.
        QVERIFY(QTest::qWaitForWindowActive(h.window()));
        QTest::keyClick(h.window(), Qt::Key_W, modifiers);
        QCOMPARE(h.window()->isMinimized(), minimized);
        QVERIFY(h.window()->isVisible());
    }

    void ctrlWInASheetMinimizesItsWindow()
    {
        AppHarness h;
        h.editor().setShowAIPrompt(true);
        // Showing the AI prompt opens it as the application's modal widget, which is fetched here.
        QWidget *sheet = QApplication::activeModalWidget();
        QVERIFY(sheet);
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QTest::keyClick(sheet, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(h.window()->isMinimized());
        // Ctrl+W minimised the owning main window but did not close the prompt.
        QVERIFY(h.editor().showAIPrompt()); // the sheet stays with its window
    }

    void windowsById()
    {
        AppWindows &windows = AppWindows::shared();
        QWidget *settings = windows.open(AppWindows::settingsId());
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->windowTitle(), QStringLiteral("Settings"));
        // Opening an id that is already open returns the same widget rather than a second window.
        QCOMPARE(windows.open(AppWindows::settingsId()), settings); // one instance
        QWidget *builder = windows.open(AppWindows::themeBuilderId());
        QVERIFY(builder);
        QCOMPARE(builder->windowTitle(), QStringLiteral("Theme Builder"));
        QVERIFY(builder->minimumSize().isValid());
        QWidget *manager = windows.open(AppWindows::themeManagerId());
        // A minimum size equal to the maximum size means the manager cannot be resized.
        QCOMPARE(manager->minimumSize(), manager->maximumSize()); // sized to its content
        // An id the registry does not know yields null and opens nothing.
        QVERIFY(!windows.open(QStringLiteral("preferences")));
        for (QWidget *w : { settings, builder, manager })
            w->close();
        // The registry forgets a window only once it is deleted, so deletions are flushed before
        // checking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windows.window(AppWindows::settingsId()));
    }

    // Escape closes the windows opened by id, as a dialog on this desktop closes, wherever the
    // focus is in them.
    void escapeClosesTheWindowsOpenedById_data() { addWindowIdRows(); }

    void escapeClosesTheWindowsOpenedById()
    {
        QFETCH(QString, id);
        QPointer<QWidget> window = AppWindows::shared().open(id);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *focus = QApplication::focusWidget();
        // Escape goes to the widget that actually has the focus when it lies inside the window, so
        // the key travels the path a user's key press would take.
        QWidget *target = focus && window->isAncestorOf(focus) ? focus : window.data();
        QTest::keyClick(target, Qt::Key_Escape);
        // Either the window was already deleted or it is at least hidden.
        QVERIFY(!window || !window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!AppWindows::shared().window(id));
    }

    // A window opened by id belongs to the main window (its transient, which the desktop keeps
    // above it) and first shows centred over it, whatever it was opened from.
    void windowsByIdOpenOverTheMainWindow_data() { addWindowIdRows(); }

    void windowsByIdOpenOverTheMainWindow()
    {
        QFETCH(QString, id);
        AppHarness h;
        MainWindow *main = h.window();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // At the screen's left edge and a little down: neither centred on the screen nor in a
        // corner of it, so that a window placed by any other rule shows.
        const QRect screen = main->screen()->availableGeometry();
        // For example, a 1920×1080 screen at 0,0 gives the corner (0,135); the main window becomes
        // 1536×925 and spans y 135 to 1060.
        const QPoint corner = screen.topLeft() + QPoint(0, screen.height() / 8);
        main->resize(screen.width() * 4 / 5, screen.height() * 6 / 7);
        main->move(corner); // the frame's corner
        // The window manager moves the frame asynchronously, so the check retries until the move
        // lands.
        QTRY_COMPARE(main->frameGeometry().topLeft(), corner);

        QPointer<QWidget> window = AppWindows::shared().open(id);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->windowHandle());
        QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
        // The window system marks a transient (on X, WM_TRANSIENT_FOR) only of the dialog kind.
        QCOMPARE(window->windowHandle()->type(), Qt::Dialog);
        const QRect placed = window->frameGeometry();
        QRect centred(QPoint(), placed.size());
        // This is a rectangle of the opened window's size with its centre on the main frame's
        // centre.
        centred.moveCenter(main->frameGeometry().center());
        // This is a precondition: without room on screen, the window manager could shift the
        // window, and the failure would be blamed on the placement.
        QVERIFY2(screen.contains(centred), "the screen has room for the window centred over the main window");
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        // One pixel of slack allows rounding when the two sizes differ by an odd amount; a centre
        // off by (1,0) passes.
        QVERIFY2((placed.center() - centred.center()).manhattanLength() <= 1,
            qPrintable(QStringLiteral("%1 at %2, over the main window at %3")
                           .arg(id, text(placed), text(main->frameGeometry()))));
        window->close();
    }

    void settingsMenuOpensTheSettingsWindow()
    {
        AppHarness h;
        // The item text ends in a Unicode ellipsis, so it is built with fromUtf8 to match the menu
        // exactly.
        menuItem(h.window()->menuBar(), QStringLiteral("Edit"), QString::fromUtf8("Settings…"))->trigger();
        QWidget *settings = AppWindows::shared().window(AppWindows::settingsId());
        QVERIFY(settings && settings->isVisible());
        settings->close();
    }

    void appearance_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fusion");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "light" << true << false;
        QTest::newRow("dark") << "dark" << true << true;
        // Stored values are matched with exact case, so "Dark" is not recognised and the desktop's
        // own look stays.
        QTest::newRow("Dark follows the desktop") << "Dark" << false << false;
    }

    void appearance()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fusion);
        QFETCH(bool, dark);
        // The desktop style is captured before anything here changes it, so it can be compared and
        // restored.
        const QString desktopStyle = QApplication::style()->name();
        Appearance::apply(Appearance::Mode::system); // remembers the desktop's look
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
        // The value must be stored before the delegate reads settings in finishLaunching.
        settings.setValue(QStringLiteral("appearance"), stored);
        AppDelegate delegate(settings);
        delegate.finishLaunching();
        const QString style = QApplication::style()->name();
        // When the desktop style is itself Fusion, the style is Fusion whatever the row expects.
        QCOMPARE(style.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0,
            fusion || desktopStyle.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0);
        // QColor lightness runs from 0 to 255; below 128 counts as a dark window background.
        QCOMPARE(QApplication::palette().color(QPalette::Window).lightness() < 128, dark);
        Appearance::apply(Appearance::Mode::system);
        // This restores the desktop look so the next row or test starts from it.
        QCOMPARE(QApplication::style()->name(), desktopStyle);
    }
};

// This supplies main() and the QApplication the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ApplicationTest)
#include "tst_Application.moc"
