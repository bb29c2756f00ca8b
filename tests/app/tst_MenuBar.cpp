#include "AppTestSupport.h"
#include "editor/CommandCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

namespace {

// One menu item as the user sees it: where it is, its shortcut, and what it posts.
struct Item
{
    QString path; // "File/Export/PNG Image"; dividers are "File/-"
    QAction *action = nullptr;
};

void collect(QMenu *menu, const QString &prefix, QList<Item> &items)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            items.append({ prefix + QStringLiteral("-"), action });
            continue;
        }
        const QString path = prefix + action->text();
        items.append({ path, action });
        if (action->menu())
            collect(action->menu(), path + QLatin1Char('/'), items);
    }
}

QList<Item> menuItems(QMenuBar *bar)
{
    QList<Item> items;
    for (QAction *top : bar->actions())
        collect(top->menu(), top->text().remove(QLatin1Char('&')) + QLatin1Char('/'), items);
    return items;
}

// Closes whatever dialog a command opened, so a panel never waits for an answer.
void dismissDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
            dialog->reject();
}

// Runs work and returns the command it posted itself (the outermost post, which is announced
// after the posts its observers made).
QPair<QString, QVariant> postedBy(const std::function<void()> &work)
{
    QSignalSpy spy(&CommandCenter::shared(), &CommandCenter::posted);
    QTimer::singleShot(0, &dismissDialogs); // in case work waits in a dialog of its own
    work();
    dismissDialogs();
    if (spy.isEmpty())
        return {};
    const QList<QVariant> last = spy.constLast();
    return { last.at(0).toString(), last.at(1) };
}

// Every item of the menu bar in order: path, shortcut, posted command and its object.
struct MenuRow
{
    const char *path;
    const char *shortcut = "";
    const char *command = "";
    const char *object = nullptr; // a text object, or none
};

const MenuRow menuRows[] = {
    { "File/New", "Ctrl+N", "newDocument" },
    { "File/New Topic", "Ctrl+Shift+N", "createNode" },
    { "File/New from Template" },
    { "File/New from Template/Brainstorm", "", "newFromTemplate", "Brainstorm" },
    { "File/New from Template/Project Plan", "", "newFromTemplate", "Project Plan" },
    { "File/New from Template/Meeting Notes", "", "newFromTemplate", "Meeting Notes" },
    { "File/New from Template/Research", "", "newFromTemplate", "Research" },
    { "File/New from Template/Personal Goals", "", "newFromTemplate", "Personal Goals" },
    { "File/-" },
    { "File/New Branch", "Ctrl+E", "createEdge" },
    { "File/-" },
    { "File/Open...", "Ctrl+O", "openDocument" },
    { "File/Open Recent" },
    { "File/Open Recent/No Recent Documents" },
    { "File/Save...", "Ctrl+S", "saveDocument" },
    { "File/Save As...", "Ctrl+Shift+S", "saveDocumentAs" },
    { "File/-" },
    { "File/Import...", "", "importDocument" },
    { "File/Export" },
    { "File/Export/JSON", "", "exportDocument", "json" },
    { "File/Export/PNG Image", "", "exportDocument", "png" },
    { "File/Export/PDF", "", "exportDocument", "pdf" },
    { "File/Export/SVG", "", "exportDocument", "svg" },
    { "File/Export/-" },
    { "File/Export/OPML", "", "exportDocument", "opml" },
    { "File/Export/Markdown", "", "exportDocument", "md" },
    { "File/-" },
    { "File/Quit", "Ctrl+Q" },
    { "Edit/Undo", "Ctrl+Z", "undo" },
    { "Edit/Redo", "Ctrl+Shift+Z", "redo" },
    { "Edit/-" },
    { "Edit/Cut", "Ctrl+X" },
    { "Edit/Copy", "Ctrl+C" },
    { "Edit/Paste", "Ctrl+V" },
    { "Edit/Delete", "Del" },
    { "Edit/Select All", "Ctrl+A" },
    { "Edit/-" },
    { "Edit/Duplicate", "Ctrl+D", "duplicateSelection" },
    { "Edit/-" },
    { "Edit/Settings…", "Ctrl+," },
    { "View/Collapse", "Ctrl+[", "collapseNode" },
    { "View/Expand", "Ctrl+]", "expandNode" },
    { "View/-" },
    { "View/AI Generate...", "Ctrl+Shift+G", "aiGenerate" },
    { "View/AI Chat", "Ctrl+Shift+L", "toggleAIChat" },
    { "View/Command Palette", "Ctrl+K", "toggleCommandPalette" },
    { "View/Find...", "Ctrl+F", "toggleSearch" },
    { "View/Toggle Outline", "Ctrl+Shift+O", "toggleOutline" },
    { "View/Toggle Left Sidebar", "Ctrl+Alt+S", "toggleSidebar" },
    { "View/Toggle Inspector", "Ctrl+Shift+I", "toggleInspector" },
    { "View/Presentation Mode", "Ctrl+Shift+P", "togglePresentation" },
    { "View/Recolor by Branch", "", "recolorByBranch" },
    { "View/Recolor by Theme", "", "recolorByTheme" },
    { "View/-" },
    { "View/Zoom to Fit", "Ctrl+0", "zoomToFit" },
    { "View/Zoom In", "Ctrl+=", "zoomIn" },
    { "View/Zoom Out", "Ctrl+-", "zoomOut" },
    { "Help/Corvanta Quick Start", "", "showOnboarding" },
    { "Help/-" },
    { "Help/Check for Updates…" },
    { "Help/About Corvanta" },
};

// Upper with Lower right below it, both children of Root: Down on the canvas would move the
// selection from Upper to Lower, Return would edit Upper's title.
NamedMap stackedMap()
{
    NamedMap m;
    m.topic("Root", 300, 300).topic("Upper", 550, 250).topic("Lower", 550, 350);
    m.edge("Root", "Upper").edge("Root", "Lower");
    return m;
}

// The highlighted item of the open menu, or none.
QAction *highlighted()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu ? menu->activeAction() : nullptr;
}

} // namespace

// The menu bar of the real main window: every item, submenu, divider and shortcut in order,
// each command item posting its command, by click and by its shortcut. The canvas keys stay
// with the canvas even where an Edit item shows them.
class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void menuTable_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("command"); // empty: posts nothing
        QTest::addColumn<QVariant>("object");
        int position = 0;
        for (const MenuRow &row : menuRows) {
            const QVariant object = row.object ? QVariant(QString::fromUtf8(row.object)) : QVariant();
            QTest::addRow("%d %s", position, row.path)
                << position << QString::fromUtf8(row.path) << QString::fromUtf8(row.shortcut)
                << QString::fromUtf8(row.command) << object;
            ++position;
        }
    }

    // Each row is checked at its own position, so order, titles and dividers all count.
    void menuTable()
    {
        QFETCH(int, position);
        QFETCH(QString, path);
        QFETCH(QString, shortcut);
        QFETCH(QString, command);
        QFETCH(QVariant, object);
        WindowHarness h;
        const QList<Item> items = menuItems(h->menuBar());
        QVERIFY(position < items.size());
        QCOMPARE(items.at(position).path, path);
        QAction *action = items.at(position).action;
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        if (command.isEmpty())
            return;
        QVERIFY(action->isEnabled());
        const auto [name, posted] = postedBy([action] { action->trigger(); });
        QCOMPARE(name, command);
        QCOMPARE(posted, object);
    }

    void everyItemIsInTheTable()
    {
        WindowHarness h;
        QCOMPARE(menuItems(h->menuBar()).size(), qsizetype(std::size(menuRows)));
    }

    // Pressing a shortcut on the window posts the same command as choosing the item.
    void shortcutsPost_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariant>("object");
        for (const MenuRow &row : menuRows)
            if (*row.shortcut && *row.command)
                QTest::newRow(row.shortcut) << QString::fromUtf8(row.shortcut) << QString::fromUtf8(row.command)
                                            << (row.object ? QVariant(QString::fromUtf8(row.object)) : QVariant());
    }

    void shortcutsPost()
    {
        QFETCH(QString, shortcut);
        QFETCH(QString, command);
        QFETCH(QVariant, object);
        WindowHarness h;
        QVERIFY(h.showActive());
        const QKeySequence keys = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
        const auto [name, posted] = postedBy([&] { QTest::keySequence(h.window.get(), keys); });
        QCOMPARE(name, command);
        QCOMPARE(posted, object);
    }

    void updateCheckIsDisabledWithoutAFeed()
    {
        WindowHarness h;
        QAction *check = findAction(h->menuBar(), QStringLiteral("Help/Check for Updates…"));
        QVERIFY(check);
        QVERIFY(!check->isEnabled());
    }

    // The keys the canvas handles reach the editor's key handler, also Ctrl+A and Ctrl+V,
    // which the Edit menu shows beside Select All and Paste.
    void canvasKeysReachTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("effect");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "all selected";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "smart paste";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "deleted";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "deleted";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "child added";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "editing asked";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << "moved";
        QTest::newRow("Space") << int(Qt::Key_Space) << none << "quick look";
    }

    void canvasKeysReachTheEditor()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, effect);
        // A root with a child to its right; the root is selected.
        MindMap map;
        Node child = Node::make(QStringLiteral("child"), Point(600, 300));
        map.nodes.append(child);
        map.edges.append(Edge::make(map.nodes.first().id, child.id));
        WindowHarness h(map);
        const QUuid root = h.editor().mindMap().nodes.first().id;
        h.editor().selectNode(root, false);
        QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo\nthree"));
        QVERIFY(h.showActive());

        QSignalSpy posts(&CommandCenter::shared(), &CommandCenter::posted);
        QTest::keyClick(h.window.get(), Qt::Key(key), modifiers);
        QCoreApplication::sendPostedEvents(); // work the key handler queued
        const QString name = posts.isEmpty() ? QString() : posts.constLast().at(0).toString();
        MindMapViewModel &editor = h.editor();
        if (effect == QLatin1String("all selected"))
            QCOMPARE(editor.selectedNodeIDs().size(), 2);
        else if (effect == QLatin1String("smart paste"))
            QVERIFY(editor.showSmartPaste());
        else if (effect == QLatin1String("deleted"))
            QCOMPARE(editor.mindMap().nodes.size(), 1);
        else if (effect == QLatin1String("child added"))
            QCOMPARE(editor.mindMap().nodes.size(), 3);
        else if (effect == QLatin1String("editing asked"))
            QCOMPARE(name, QStringLiteral("startInlineEdit"));
        else if (effect == QLatin1String("moved"))
            QCOMPARE(editor.selectedNodeIDs().first(), child.id);
        else if (effect == QLatin1String("quick look"))
            QCOMPARE(editor.quickLookNodeID(), root);
        if (effect != QLatin1String("editing asked"))
            QVERIFY2(name.isEmpty() || name == QStringLiteral("startInlineEdit"), qPrintable(name));
    }

    // Edit's standard items act as their keys: on the canvas they reach the editor, in a text
    // field they edit its text.
    void standardEditItems()
    {
        WindowHarness h;
        QVERIFY(h.showActive());
        h.editor().addNode(Point(100, 100));
        h.editor().clearSelection();
        QAction *selectAll = findAction(h->menuBar(), QStringLiteral("Edit/Select All"));
        QVERIFY(selectAll);
        h->canvasColumn()->setFocus();
        selectAll->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.editor().selectedNodeIDs().size(), 2);

        auto *field = new QLineEdit(QStringLiteral("some text"), h->sidebarColumn());
        field->show();
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        h.editor().clearSelection();
        selectAll->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(field->selectedText(), QStringLiteral("some text"));
        QVERIFY(h.editor().selectedNodeIDs().isEmpty()); // the canvas keys stay away from text fields
    }

    // While a menu, a context menu or a list is open, the keys work it as on every desktop and
    // never reach the canvas: the selection stays, and Return runs the highlighted item.
    void menusWorkByKeyboard_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<int>("downs");
        QTest::newRow("View: Alt+V, Down, Down, Return") << int(Qt::Key_V) << 2;
        QTest::newRow("Edit: Alt+E, Down, Return") << int(Qt::Key_E) << 1;
    }
    void menusWorkByKeyboard()
    {
        QFETCH(int, menuKey);
        QFETCH(int, downs);
        const NamedMap m = stackedMap();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Upper"] });
        QWindow *window = h->windowHandle();
        QTest::keyClick(window, Qt::Key(menuKey), Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        for (int i = 0; i < downs; ++i) {
            QAction *before = highlighted();
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(highlighted());
            QVERIFY(highlighted() != before);
            QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Upper"] });
        }
        QAction *chosen = highlighted();
        QSignalSpy ran(chosen, &QAction::triggered);
        QTimer::singleShot(0, &dismissDialogs); // in case the command waits in a dialog of its own
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(ran.size(), 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCoreApplication::sendPostedEvents(); // work the keys might have queued
        dismissDialogs();
        QVERIFY(!h.editor().isEditingInline());
        QCOMPARE(h.editor().nodeWithID(m["Upper"])->title, QStringLiteral("Upper"));
    }

    // File, Export, PNG Image, all by keys, writes the picture.
    void exportByKeyboard()
    {
        const NamedMap m = stackedMap();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Upper"] });
        const QString path = QDir(h.flows.documents).filePath(QStringLiteral("map.png"));
        h.flows.panels->answers << path;
        QWindow *window = h->windowHandle();
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(highlighted());
        const auto downTo = [&](const QString &text) {
            for (int i = 0; i < 30 && highlighted() && highlighted()->text() != text; ++i)
                QTest::keyClick(window, Qt::Key_Down);
            return highlighted() && highlighted()->text() == text;
        };
        QVERIFY(downTo(QStringLiteral("Export")));
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY(highlighted() && highlighted()->text() == QStringLiteral("JSON"));
        QVERIFY(downTo(QStringLiteral("PNG Image")));
        QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Upper"] });
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(h.flows.panels->saves.size(), 1);
        QVERIFY(!h.editor().isEditingInline());
    }

    // A topic's context menu takes the keys as the menu bar's menus do, opened over the canvas by the
    // pointer or by the keyboard: the Menu key (which the window system turns into a context menu
    // event of the keyboard for the window) and Shift+F10 open the selected topic's menu.
    void contextMenuByKeyboard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("right click") << "click";
        QTest::newRow("Menu key") << "Menu";
        QTest::newRow("Shift+F10") << "Shift+F10";
    }
    void contextMenuByKeyboard()
    {
        QFETCH(QString, how);
        const NamedMap m = stackedMap();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        QWidget *canvas = h->canvasColumn();
        h.editor().setCanvasZoom(1);
        h.editor().setCanvasOffset(QSizeF(0, 0));
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Upper"] });
        QWindow *window = h->windowHandle();
        QTRY_COMPARE(QApplication::focusWidget(), canvas);
        if (how == "click") {
            const QPoint at(550, 250);
            QContextMenuEvent open(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
            QApplication::sendEvent(canvas, &open);
        } else if (how == "Menu") {
            const QPoint at = window->mapFromGlobal(QCursor::pos());
            QContextMenuEvent open(QContextMenuEvent::Keyboard, at, QCursor::pos());
            QApplication::sendEvent(window, &open);
        } else {
            QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        }
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        for (const QString &item : { QStringLiteral("Expand with AI..."), QStringLiteral("Summarize Branch..."),
                 QStringLiteral("Add Sub-topic") }) {
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(highlighted());
            QCOMPARE(highlighted()->text(), item);
            QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Upper"] });
        }
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.editor().treeInfo().children.value(m["Upper"]).size(), 1);
        QCOMPARE(h.editor().nodeWithID(m["Upper"])->title, QStringLiteral("Upper"));
    }

    // The list of a combo box in the inspector takes the keys while it is open.
    void comboListByKeyboard()
    {
        const NamedMap m = stackedMap();
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Upper"] });
        QComboBox *combo = nullptr;
        QTRY_VERIFY((combo = h->inspectorColumn()->findChild<QComboBox *>()) && combo->isVisible());
        const int first = combo->currentIndex();
        combo->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWindow *window = h->windowHandle();
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Upper"] });
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(combo->currentIndex(), first + 1);
        QVERIFY(h.editor().nodeWithID(m["Upper"])->badge.has_value());
        QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Upper"] });
        QVERIFY(!h.editor().isEditingInline());
    }

private:
    static QAction *findAction(QMenuBar *bar, const QString &path)
    {
        for (const Item &item : menuItems(bar))
            if (item.path == path)
                return item.action;
        return nullptr;
    }
};

QTEST_MAIN(MenuBarTest)
#include "tst_MenuBar.moc"
