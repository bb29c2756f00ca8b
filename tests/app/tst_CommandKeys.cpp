#include "AppTestSupport.h"
#include "app/AppWindows.h"
#include "editor/CanvasKeys.h"
#include "editor/CommandCenter.h"
#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

using Kind = CanvasKeys::Action::Kind;
using Direction = CanvasKeys::Direction;

// What a key of the table is for: the menu item that shows it (none: no item shows it) and what
// the canvas asks for when it is pressed (pass: the canvas leaves it to the menus and the window).
struct Use
{
    const char *menuItem = nullptr;
    CanvasKeys::Action canvas;
};

const QHash<QString, Use> &uses()
{
    using namespace CommandNames;
    const auto menu = [](const char *item, Kind kind = Kind::pass) { return Use { item, { kind } }; };
    const auto canvas = [](Kind kind, Direction direction = Direction::left) {
        return Use { nullptr, { kind, direction } };
    };
    static const QHash<QString, Use> table {
        { newDocument, menu("File/New") }, { createNode, menu("File/New Topic") },
        { createEdge, menu("File/New Branch") }, { openDocument, menu("File/Open...") },
        { saveDocument, menu("File/Save...") }, { saveDocumentAs, menu("File/Save As...") },
        { CommandKeys::quit, menu("File/Quit") }, { undo, menu("Edit/Undo") }, { redo, menu("Edit/Redo") },
        { CommandKeys::cut, menu("Edit/Cut", Kind::cutSelection) },
        { CommandKeys::copy, menu("Edit/Copy", Kind::copySelection) },
        { CommandKeys::paste, menu("Edit/Paste", Kind::smartPaste) },
        { CommandKeys::selectAll, menu("Edit/Select All", Kind::selectAll) },
        { duplicateSelection, menu("Edit/Duplicate") }, { CommandKeys::settings, menu("Edit/Settings\u2026") },
        { collapseNode, menu("View/Collapse") }, { expandNode, menu("View/Expand") },
        { aiGenerate, menu("View/AI Generate...") }, { toggleAIChat, menu("View/AI Chat") },
        { toggleCommandPalette, menu("View/Command Palette") }, { toggleSearch, menu("View/Find...") },
        { toggleOutline, menu("View/Toggle Outline") }, { toggleSidebar, menu("View/Toggle Left Sidebar") },
        { toggleInspector, menu("View/Toggle Inspector") }, { togglePresentation, menu("View/Presentation Mode") },
        { zoomToFit, menu("View/Zoom to Fit") }, { zoomIn, menu("View/Zoom In") }, { zoomOut, menu("View/Zoom Out") },
        { CommandKeys::newChild, canvas(Kind::addChild) }, { CommandKeys::newSibling, canvas(Kind::addSibling) },
        { CommandKeys::editTitle, canvas(Kind::startInlineEdit) },
        { CommandKeys::deleteSelection, menu("Edit/Delete", Kind::deleteSelection) },
        { CommandKeys::deleteBackward, canvas(Kind::deleteSelection) },
        { CommandKeys::quickLook, canvas(Kind::toggleQuickLook) },
        { CommandKeys::moveLeft, canvas(Kind::moveSelection, Direction::left) },
        { CommandKeys::moveRight, canvas(Kind::moveSelection, Direction::right) },
        { CommandKeys::moveUp, canvas(Kind::moveSelection, Direction::up) },
        { CommandKeys::moveDown, canvas(Kind::moveSelection, Direction::down) },
        { CommandKeys::cancel, canvas(Kind::pass) }, // the window's key: see windowKeysActAsTheTableSays
    };
    return table;
}

void collect(QMenu *menu, const QString &prefix, QList<QAction *> &actions, QStringList &paths)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        actions.append(action);
        paths.append(prefix + action->text());
        if (action->menu())
            collect(action->menu(), paths.last() + QLatin1Char('/'), actions, paths);
    }
}

// The menu items of the window that show keys, by their path ("Edit/Select All").
QHash<QString, QKeySequence> shownKeys(QMenuBar *bar)
{
    QHash<QString, QKeySequence> keys;
    for (QAction *top : bar->actions()) {
        QList<QAction *> actions;
        QStringList paths;
        collect(top->menu(), top->text().remove(QLatin1Char('&')) + QLatin1Char('/'), actions, paths);
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (!actions.at(i)->shortcut().isEmpty())
                keys.insert(paths.at(i), actions.at(i)->shortcut());
    }
    return keys;
}

QAction *actionAt(QMenuBar *bar, const QString &path)
{
    for (QAction *top : bar->actions()) {
        QList<QAction *> actions;
        QStringList paths;
        collect(top->menu(), top->text().remove(QLatin1Char('&')) + QLatin1Char('/'), actions, paths);
        if (const qsizetype i = paths.indexOf(path); i >= 0)
            return actions.at(i);
    }
    return nullptr;
}

// Closes whatever dialog an item opened, so nothing waits for an answer.
void dismissDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
            dialog->reject();
}

// Notes the first key pressed anywhere while it lives.
class KeyRecorder : public QObject
{
public:
    KeyRecorder() { qApp->installEventFilter(this); }
    ~KeyRecorder() override { qApp->removeEventFilter(this); }
    QKeySequence key;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && key.isEmpty())
            key = QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The command key table is the only source of keys: every key in it is shown by the menu item
// that acts on it and by no other, and the canvas asks for the operation the table names it for
// (or leaves a menu's key alone), so a shown shortcut never differs from the key that acts.
class CommandKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyActsAsShown_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : CommandKeys::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyKeyActsAsShown()
    {
        QFETCH(QString, name);
        QVERIFY2(uses().contains(name), "a key no menu item and no canvas operation is known to use");
        const Use use = uses().value(name);
        const QKeySequence keys = CommandKeys::of(name);
        QCOMPARE(keys.count(), 1);

        WindowHarness h;
        QStringList showing;
        const QHash<QString, QKeySequence> shown = shownKeys(h->menuBar());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (it.value() == keys)
                showing << it.key();
        QCOMPARE(showing, use.menuItem ? QStringList { QString::fromUtf8(use.menuItem) } : QStringList {});

        // A topic is selected and nothing else is going on: every canvas key can act.
        const CanvasKeys::State state { true, false, false, false, true };
        const QKeyCombination key = keys[0];
        QCOMPARE(CanvasKeys::decide(CanvasKeys::fromQtKey(key.key()), key.keyboardModifiers(), state), use.canvas);
    }

    // Every key a menu item shows is one of the table's.
    void everyShownKeyIsInTheTable()
    {
        WindowHarness h;
        QList<QKeySequence> tableKeys;
        for (const QString &name : CommandKeys::names())
            tableKeys << CommandKeys::of(name);
        const QHash<QString, QKeySequence> shown = shownKeys(h->menuBar());
        QVERIFY(!shown.isEmpty());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QVERIFY2(tableKeys.contains(it.value()), qPrintable(it.key()));
    }

    // Every menu item shows the key of what it does, as the key table gives it: the key of the
    // command it posts, the key it hands to the focused widget (the standard editing items), or
    // the key of the application action it starts; no key when what it does has none.
    void everyMenuItemShowsTheKeyOfWhatItDoes_data()
    {
        QTest::addColumn<QString>("path");
        WindowHarness h;
        for (QAction *top : h->menuBar()->actions()) {
            QList<QAction *> actions;
            QStringList paths;
            collect(top->menu(), top->text().remove(QLatin1Char('&')) + QLatin1Char('/'), actions, paths);
            for (const QString &path : std::as_const(paths))
                QTest::newRow(qPrintable(path)) << path;
        }
    }
    void everyMenuItemShowsTheKeyOfWhatItDoes()
    {
        QFETCH(QString, path);
        AppHarness h; // the whole application: the settings window and quitting are its own
        MainWindow *window = h.window();
        QVERIFY(window);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        h.editor().addNode(Point(600, 300));
        h.editor().selectNode(h.editor().mindMap().nodes.first().id, false);
        window->canvasColumn()->setFocus();
        QAction *item = actionAt(window->menuBar(), path);
        QVERIFY(item);

        QKeySequence expected;
        if (item->isEnabled() && !item->menu()) {
            QSignalSpy posts(&CommandCenter::shared(), &CommandCenter::posted);
            QSignalSpy quits(window, &MainWindow::quitRequested);
            KeyRecorder sent;
            QTimer::singleShot(0, &dismissDialogs); // in case the item waits in a dialog of its own
            item->trigger();
            dismissDialogs();
            QWidget *settings = AppWindows::shared().window(AppWindows::settingsId());
            // Quitting posts commands of its own on the way out.
            if (!quits.isEmpty())
                expected = CommandKeys::of(CommandKeys::quit);
            else if (settings)
                expected = CommandKeys::of(CommandKeys::settings);
            else if (!sent.key.isEmpty())
                expected = sent.key;
            else if (!posts.isEmpty())
                expected = CommandKeys::of(posts.constLast().at(0).toString()); // the item's own post comes last
            if (settings)
                settings->close();
        }
        QCOMPARE(item->shortcut(), expected);
    }

    // The cancel key is the window's: pressed over the canvas it ends the selection. The Edit
    // menu's Delete sends the canvas its delete key.
    void windowKeysActAsTheTableSays()
    {
        MindMap map;
        map.nodes.append(Node::make(QStringLiteral("other"), Point(600, 300)));
        WindowHarness h(map);
        QVERIFY(h.showActive());
        const QUuid root = h.editor().mindMap().nodes.first().id;
        h.editor().selectNode(root, false);
        const QKeyCombination cancel = CommandKeys::of(CommandKeys::cancel)[0];
        QTest::keyClick(h.window.get(), cancel.key(), cancel.keyboardModifiers());
        QTRY_VERIFY(h.editor().selectedNodeIDs().isEmpty());

        h.editor().selectNode(root, false);
        h->canvasColumn()->setFocus();
        QAction *remove = nullptr;
        for (QAction *top : h->menuBar()->actions())
            for (QAction *item : top->menu()->actions())
                if (top->text().remove(QLatin1Char('&')) == QLatin1String("Edit")
                    && item->text() == QLatin1String("Delete"))
                    remove = item;
        QVERIFY(remove);
        remove->trigger();
        QTRY_COMPARE(h.editor().mindMap().nodes.size(), 1);
        QVERIFY(!h.editor().nodeWithID(root));
    }
};

QTEST_MAIN(CommandKeysTest)
#include "tst_CommandKeys.moc"
