#include "AppTestSupport.h"
#include "TimedClicks.h"

#include "app/WindowState.h"
#include "assistant/AIChatView.h"
#include "assistant/ChatInputField.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "canvas/InPlaceEditor.h"
#include "canvas/SearchBar.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"
#include "panels/CommandPalette.h"
#include "panels/SidebarView.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

CanvasView *canvasOf(const WindowHarness &h)
{
    return qobject_cast<CanvasView *>(h->canvasColumn());
}

AIChatView *chatOf(const WindowHarness &h)
{
    auto *sidebar = h->findChild<SidebarView *>();
    return sidebar ? qobject_cast<AIChatView *>(sidebar->panel()) : nullptr;
}

// Where a topic's box shows on the canvas.
QRectF shownBox(const CanvasView *canvas, const QUuid &id)
{
    const CanvasSceneIndex &index = canvas->sceneIndex();
    return CanvasGeometry::toView(index.topicFrame(index.rowOfNode(id)), canvas->transform());
}

// The whole box in the canvas, and none of it under the mini map.
bool inSight(const CanvasView *canvas, const QUuid &id)
{
    const QRectF box = shownBox(canvas, id);
    return QRectF(canvas->rect()).contains(box) && !QRectF(canvas->miniMap()->geometry()).intersects(box);
}

void post(const QString &name)
{
    CommandCenter::shared().post(name);
}

// A key press and release as the window system hands them over: queued for the window, which
// gives them to whatever has the focus when their turn comes.
void postKey(QWindow *window, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Lower-case letters typed one after the other.
void postTyping(QWindow *window, const QString &letters)
{
    for (const QChar c : letters)
        postKey(window, Qt::Key_A + (c.unicode() - u'a'), {}, QString(c));
}

// Text of lower-case letters, digits and spaces typed one key after the other.
void postText(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0')
            : c == u' '             ? int(Qt::Key_Space)
                                    : Qt::Key_A + (c.unicode() - u'a');
        postKey(window, key, {}, QString(c));
    }
}

// Work queued behind what is already queued, as a click or a menu choice of the user would be.
void postWork(std::function<void()> work)
{
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

// Root with the child Leaf near it, and beside them, when large, as many more topics as a big map
// has, far off to the right, in a tree of a few hundred branches.
NamedMap mapOf(int extraTopics)
{
    NamedMap m;
    m.topic("Root", 300, 300).topic("Leaf", 550, 300).edge("Root", "Leaf");
    const int branches = 300;
    QList<QUuid> hubs;
    for (int i = 0; i < extraTopics; ++i) {
        Node n = Node::make(QStringLiteral("Topic %1").arg(i), Point(3000 + (i % 400) * 200, (i / 400) * 80));
        m.map.nodes.append(n);
        if (i < branches) {
            m.map.edges.append(Edge::make(m["Root"], n.id));
            hubs.append(n.id);
        } else {
            m.map.edges.append(Edge::make(hubs.at(i % branches), n.id));
        }
    }
    return m;
}

} // namespace

// The canvas in the real window as the user works on it: it has the keys from the first moment
// and again after every change of document, and the topic being made or typed stays in sight.
class CanvasAtWorkTest : public QObject
{
    Q_OBJECT

    static QVariantHash chatShown() { return { { "onboardingShown", true }, { "ai_provider", "demo" } }; }

    // Waits until whatever the window scheduled on showing, up to delayMs later, has run.
    static void settle(int delayMs)
    {
        bool passed = false;
        QTimer::singleShot(delayMs, [&passed] { passed = true; });
        QTRY_VERIFY(passed);
    }

private slots:
    void canvasHasTheKeysFromTheStart()
    {
        NamedMap m;
        m.topic("Root", 400, 300);
        WindowHarness h(m.map, chatShown());
        QVERIFY(h.showActive());
        AIChatView *chat = chatOf(h);
        QVERIFY(chat && chat->isVisible());
        settle(300); // the chat focuses its field 0.1 s after it is opened
        QCOMPARE(QApplication::focusWidget(), h->canvasColumn());
        // The keys act on the map: Tab adds a child to the selected topic.
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Root"] });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(h.editor().mindMap().nodes.size(), 2);

        // Opening the chat is asking for its field.
        h->windowState()->setShowSidebar(false);
        post(CommandNames::toggleAIChat);
        QVERIFY(h->windowState()->showSidebar());
        chat = chatOf(h);
        QVERIFY(chat);
        QTRY_VERIFY(chat->inputField()->hasFocus());
    }

    // The columns coming back after a presentation are not the user opening the chat: the keys
    // stay with the canvas, also once whatever the chat scheduled on showing has run.
    void leavingAPresentationLeavesTheKeysWithTheCanvas()
    {
        NamedMap m;
        m.topic("Root", 400, 300);
        WindowHarness h(m.map, chatShown());
        QVERIFY(h.showActive());
        QVERIFY(chatOf(h));
        post(CommandNames::togglePresentation);
        QVERIFY(h.editor().isPresentationMode());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!h.editor().isPresentationMode());
        QVERIFY(chatOf(h)->isVisible());
        settle(300);
        QCOMPARE(QApplication::focusWidget(), h->canvasColumn());
    }

    void anotherDocumentGivesTheCanvasTheKeys_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("opened") << QStringLiteral("openDocument");
        QTest::newRow("new") << QStringLiteral("newDocument");
        QTest::newRow("imported") << QStringLiteral("importDocument");
    }
    void anotherDocumentGivesTheCanvasTheKeys()
    {
        QFETCH(QString, command);
        NamedMap m;
        m.topic("Root", 400, 300);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString path = files.filePath(command == QLatin1String("importDocument") ? QStringLiteral("outline.opml")
                                                                                       : QStringLiteral("map.mindmap"));
        if (command == QLatin1String("importDocument")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(
                "<opml version=\"2.0\"><body><outline text=\"Plans\"><outline text=\"Trip\"/></outline></body></opml>");
        } else {
            QVERIFY(MindMapDocument::writeFile(m.map, path));
        }
        WindowHarness h(m.map, chatShown());
        QVERIFY(h.showActive());
        AIChatView *chat = chatOf(h);
        QVERIFY(chat);
        chat->inputField()->setFocus(Qt::MouseFocusReason); // the user clicked into the chat
        QVERIFY(chat->inputField()->hasFocus());
        h.flows.panels->answers << path;
        post(command);
        QTRY_COMPARE(QApplication::focusWidget(), h->canvasColumn());
    }

    // Keys typed at once after a command that opens the title editor all reach it, in order,
    // however long the command takes: the whole burst is queued before any of it is handled.
    void typingRightAfterACommandReachesTheTitle_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("extraTopics");
        QTest::addColumn<bool>("addsTopic");
        for (const int extra : { 0, 100000 }) {
            const char *size = extra ? "large map" : "small map";
            QTest::addRow("Tab, %s", size) << "Tab" << extra << true;
            QTest::addRow("Shift+Return, %s", size) << "Shift+Return" << extra << true;
            QTest::addRow("Return, %s", size) << "Return" << extra << false;
            QTest::addRow("New Topic, %s", size) << "New Topic" << extra << true;
            QTest::addRow("double click, %s", size) << "double click" << extra << false;
        }
    }
    void typingRightAfterACommandReachesTheTitle()
    {
        QFETCH(QString, command);
        QFETCH(int, extraTopics);
        QFETCH(bool, addsTopic);
        const NamedMap m = mapOf(extraTopics);
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        CanvasView *canvas = canvasOf(h);
        QVERIFY(canvas);
        h.editor().setCanvasZoom(1);
        h.editor().setCanvasOffset(QSizeF(0, 0));
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Leaf"] });
        const qsizetype before = h.editor().mindMap().nodes.size();
        QWindow *window = h->windowHandle();
        QVERIFY(window);

        if (command == QLatin1String("Tab")) {
            postKey(window, Qt::Key_Tab);
        } else if (command == QLatin1String("Shift+Return")) {
            postKey(window, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
        } else if (command == QLatin1String("Return")) {
            postKey(window, Qt::Key_Return, {}, QStringLiteral("\r"));
        } else if (command == QLatin1String("New Topic")) {
            QAction *item = menuItem(h->menuBar(), QStringLiteral("File"), QStringLiteral("New Topic"));
            QVERIFY(item);
            postWork([item = QPointer<QAction>(item)] {
                if (item)
                    item->trigger();
            });
        } else {
            postWork([canvas = QPointer<CanvasView>(canvas), leaf = m["Leaf"]] {
                if (!canvas)
                    return;
                const CanvasSceneIndex &index = canvas->sceneIndex();
                const QPoint at = CanvasGeometry::toView(index.topicFrame(index.rowOfNode(leaf)), canvas->transform())
                                      .center()
                                      .toPoint();
                // Presses 80 ms apart by their own times; the first takes longer to handle than the
                // double click's interval, as it may on a very large map on a busy machine.
                TimedClicks::doubleClick(
                    canvas, at, 80, [] { QThread::msleep(CanvasGeometry::doubleTapIntervalMs + 150); });
            });
        }
        postTyping(window, QStringLiteral("fast"));
        postKey(window, Qt::Key_Return, {}, QStringLiteral("\r"));

        if (addsTopic)
            QTRY_COMPARE(h.editor().mindMap().nodes.size(), before + 1);
        const QUuid topic = addsTopic ? h.editor().mindMap().nodes.last().id : m["Leaf"];
        QTRY_COMPARE(h.editor().nodeWithID(topic)->title, QStringLiteral("fast"));
        QVERIFY(!h.editor().isEditingInline());
        QCOMPARE(h.editor().mindMap().nodes.size(), before + (addsTopic ? 1 : 0));
        if (addsTopic)
            QCOMPARE(h.editor().nodeWithID(m["Leaf"])->title, QStringLiteral("Leaf"));
        QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { topic });
        QCOMPARE(QApplication::focusWidget(), h->canvasColumn());
    }

    // A burst that goes on past the first title: Tab in the title editor gives the next child
    // its own title editor, which takes the rest.
    void typingGoesOnFromTitleToTitle()
    {
        const NamedMap m = mapOf(0);
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Leaf"] });
        QWindow *window = h->windowHandle();
        postKey(window, Qt::Key_Tab);
        postTyping(window, QStringLiteral("one"));
        postKey(window, Qt::Key_Tab);
        postTyping(window, QStringLiteral("two"));
        postKey(window, Qt::Key_Return, {}, QStringLiteral("\r"));
        postKey(window, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
        postTyping(window, QStringLiteral("three"));
        postKey(window, Qt::Key_Return, {}, QStringLiteral("\r"));

        QTRY_COMPARE(h.editor().mindMap().nodes.size(), 5);
        QTRY_VERIFY(!h.editor().isEditingInline());
        QStringList titles;
        for (const Node &n : h.editor().mindMap().nodes)
            titles << n.title;
        QCOMPARE(titles, (QStringList { "Root", "Leaf", "one", "two", "three" }));
        const TreeInfo &tree = h.editor().treeInfo();
        const QList<QUuid> ids = { h.editor().mindMap().nodes.at(2).id, h.editor().mindMap().nodes.at(3).id,
            h.editor().mindMap().nodes.at(4).id };
        QCOMPARE(tree.parent.value(ids.at(0)), m["Leaf"]);
        QCOMPARE(tree.parent.value(ids.at(1)), ids.at(0));
        QCOMPARE(tree.parent.value(ids.at(2)), ids.at(0));
    }

    // Closing the search bar gives the canvas back every key at once, however the bar was closed.
    void closingTheSearchGivesTheCanvasTheKeys_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("key");
        for (const char *closing : { "Escape", "close button", "Ctrl+F" })
            for (const char *key : { "Return", "Tab", "Menu", "Shift+F10", "Escape" })
                QTest::addRow("%s, then %s", closing, key) << closing << key;
    }
    void closingTheSearchGivesTheCanvasTheKeys()
    {
        QFETCH(QString, closing);
        QFETCH(QString, key);
        NamedMap m;
        m.topic("Root", 400, 300);
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        CanvasView *canvas = canvasOf(h);
        QVERIFY(canvas);
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Root"] });
        QWindow *window = h->windowHandle();
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(canvas->searchBar());
        QTRY_VERIFY(canvas->searchBar()->field()->hasFocus());
        if (closing == QLatin1String("Escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else if (closing == QLatin1String("close button"))
            QTest::mouseClick(canvas->searchBar()->closeButton(), Qt::LeftButton);
        else
            QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!h.editor().isSearching());
        QVERIFY(!canvas->searchBar());
        QCOMPARE(QApplication::focusWidget(), canvas);
        QCOMPARE(h.editor().selectedNodeIDs(), OrderedIdSet { m["Root"] });

        if (key == QLatin1String("Return")) {
            QTest::keyClick(window, Qt::Key_Return);
            QTRY_VERIFY(canvas->titleEditor() && canvas->titleEditor()->hasFocus());
        } else if (key == QLatin1String("Tab")) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(h.editor().mindMap().nodes.size(), 2);
        } else if (key == QLatin1String("Menu")) {
            // What the window system turns the Menu key into.
            const QPoint at = window->mapFromGlobal(QCursor::pos());
            QContextMenuEvent open(QContextMenuEvent::Keyboard, at, QCursor::pos());
            QApplication::sendEvent(window, &open);
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        } else if (key == QLatin1String("Shift+F10")) {
            QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        } else {
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(h.editor().selectedNodeIDs().isEmpty());
        }
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    }

    // Every key typed at once after Ctrl+F, or after the palette's Search, reaches the search
    // field in order, however long the window takes meanwhile.
    void typingRightAfterFindReachesTheSearch_data()
    {
        QTest::addColumn<bool>("palette");
        QTest::addColumn<int>("extraTopics");
        QTest::addColumn<int>("busyMs"); // the window's work between the command and the keys
        for (const bool palette : { false, true })
            for (const int extra : { 60, 5000 })
                for (const int busy : { 0, 150 })
                    QTest::addRow("%s, %d topics, busy %d ms", palette ? "palette" : "Ctrl+F", extra, busy)
                        << palette << extra << busy;
    }
    void typingRightAfterFindReachesTheSearch()
    {
        QFETCH(bool, palette);
        QFETCH(int, extraTopics);
        QFETCH(int, busyMs);
        const NamedMap m = mapOf(extraTopics);
        WindowHarness h(m.map, chatShown()); // the window as a user has it: chat and inspector open
        QVERIFY(h.showActive());
        settle(300); // the chat's field took the focus; the user gave it to the canvas
        CanvasView *canvas = canvasOf(h);
        QVERIFY(canvas);
        canvas->setFocus(Qt::MouseFocusReason);
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Leaf"] });
        QWindow *window = h->windowHandle();
        if (palette) {
            post(CommandNames::toggleCommandPalette);
            auto *commands = h->findChild<CommandPalette *>();
            QVERIFY(commands);
            QTRY_VERIFY(commands->searchField()->hasFocus());
            QTest::keyClicks(commands->searchField(), QStringLiteral("find nodes"));
            postKey(window, Qt::Key_Return, {}, QStringLiteral("\r"));
        } else {
            postKey(window, Qt::Key_F, Qt::ControlModifier);
        }
        if (busyMs)
            postWork([busyMs] { QThread::msleep(busyMs); });
        postText(window, QStringLiteral("topic 43"));

        QTRY_VERIFY(canvas->searchBar() && canvas->searchBar()->field()->hasFocus());
        QTRY_COMPARE(canvas->searchBar()->field()->text(), QStringLiteral("topic 43"));
        QCOMPARE(h.editor().searchQuery(), QStringLiteral("topic 43"));
        QVERIFY(h.editor().quickLookNodeID().isNull()); // the space was the field's, not the canvas's
        QCOMPARE(h.editor().mindMap().nodes.size(), m.map.nodes.size());
    }

    // Topics cut and pasted with the keys on the canvas arrive whole in the saved file: a topic
    // holding a picture, a badge, an emoji, a link and a note, and a parent with its child.
    void cutAndPastedTopicsAreSavedWhole_data()
    {
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("a dressed topic") << QStringList { "Dressed" };
        QTest::newRow("a parent with its child") << QStringList { "Parent", "Child" };
    }
    void cutAndPastedTopicsAreSavedWhole()
    {
        QFETCH(QStringList, cut);
        NamedMap m;
        m.topic("Root", 300, 300).topic("Dressed", 550, 300).topic("Parent", 300, 500).topic("Child", 550, 500);
        m.edge("Root", "Dressed").edge("Root", "Parent").edge("Parent", "Child");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(picture.save(&buffer, "PNG"));
        for (const char *name : { "Dressed", "Child" }) {
            Node &n = m.map.nodes.mutableAt(m.map.indexOfNode(m[name]));
            n.imageData = QString::fromLatin1(png.toBase64());
            n.badge = Badge::priority1;
            n.emoji = QStringLiteral("\U0001F680");
            n.url = QStringLiteral("https://example.org/");
            n.notes = QStringLiteral("a note");
        }
        m.map.edges.mutableAt(2).controlPointOffset = Point(10, -20);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString path = files.filePath(QStringLiteral("map.mindmap"));
        QVERIFY(MindMapDocument::writeFile(m.map, path));
        WindowHarness h(m.map);
        h.editor().recordSave(QUrl::fromLocalFile(path), true);
        QVERIFY(h.showActive());
        OrderedIdSet selection;
        for (const QString &name : cut)
            selection.insert(m[name]);
        h.editor().setSelectedNodeIDs(selection);
        QWindow *window = h->windowHandle();
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
        for (const QString &name : cut)
            QVERIFY(!h.editor().mindMap().node(m[name]));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!h.editor().isDirty());

        const std::optional<MindMap> saved = MindMapDocument::readFile(path);
        QVERIFY(saved);
        QCOMPARE(saved->nodes.size(), m.map.nodes.size());
        for (const QString &name : cut) {
            const Node *kept = saved->node(m[name]);
            QVERIFY(kept);
            Node expected = *m.map.node(m[name]);
            expected.position = expected.position + Point(40, 40);
            QCOMPARE(*kept, expected);
        }
        QCOMPARE(saved->edges.size(), 2); // the edge from Root to the cut topic went, as with Delete
        if (cut.contains(QStringLiteral("Child"))) {
            const Edge &moved = saved->edges.last();
            QCOMPARE(moved.from, m["Parent"]);
            QCOMPARE(moved.to, m["Child"]);
            QCOMPARE(moved.controlPointOffset, std::optional<Point>(Point(10, -20)));
        }
    }

    void theWorkStaysInSight_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QPointF>("shownAt"); // from the canvas's bottom-right corner
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a child past the right edge") << "Root" << QPointF(-60, -300) << int(Qt::Key_Tab) << 0 << "";
        QTest::newRow("a sibling under the mini map")
            << "Leaf" << QPointF(-100, -140) << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "";
        QTest::newRow("a title growing past the right edge")
            << "Root" << QPointF(-140, -300) << int(Qt::Key_Return) << 0 << QString(40, QLatin1Char('w'));
    }
    void theWorkStaysInSight()
    {
        QFETCH(QString, selected);
        QFETCH(QPointF, shownAt);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        NamedMap m;
        m.topic("Root", 0, 0).topic("Leaf", 250, 0).edge("Root", "Leaf");
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        CanvasView *canvas = canvasOf(h);
        QVERIFY(canvas && canvas->miniMap() && canvas->miniMap()->isVisible());
        const QPointF corner(canvas->width(), canvas->height());
        const Point at = h.editor().nodeWithID(m[selected])->position;
        h.editor().setCanvasZoom(1);
        h.editor().setCanvasOffset(QSizeF(corner.x() + shownAt.x() - at.x, corner.y() + shownAt.y() - at.y));
        h.editor().setSelectedNodeIDs(OrderedIdSet { m[selected] });
        const qsizetype before = h.editor().mindMap().nodes.size();
        QTest::keyClick(canvas, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(canvas->titleEditor() && canvas->titleEditor()->hasFocus());
        const QUuid worked
            = h.editor().mindMap().nodes.size() > before ? h.editor().mindMap().nodes.last().id : m[selected];
        QTRY_VERIFY2(inSight(canvas, worked),
            qPrintable(
                QStringLiteral("shown at %1, %2").arg(shownBox(canvas, worked).x()).arg(shownBox(canvas, worked).y())));
        for (const QChar c : typed) {
            QTest::keyClick(canvas->titleEditor(), c.toLatin1());
            QVERIFY2(inSight(canvas, worked),
                qPrintable(QStringLiteral("right edge at %1 of %2")
                               .arg(shownBox(canvas, worked).right())
                               .arg(canvas->width())));
        }
    }
};

QTEST_MAIN(CanvasAtWorkTest)
#include "tst_CanvasAtWork.moc"
