#include "AppTestSupport.h"

#include "assistant/AIChatView.h"
#include "assistant/ChatInputField.h"
#include "app/WindowState.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "canvas/InPlaceEditor.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "panels/SidebarView.h"

#include <QApplication>
#include <QTimer>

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

} // namespace

// The canvas in the real window as the user works on it: it has the keys from the first moment
// and again after every change of document, and the topic being made or typed stays in sight.
class CanvasAtWorkTest : public QObject
{
    Q_OBJECT

    static QVariantHash chatShown()
    {
        return { { "onboardingShown", true }, { "ai_provider", "demo" } };
    }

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
            file.write("<opml version=\"2.0\"><body><outline text=\"Plans\"><outline text=\"Trip\"/></outline></body></opml>");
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
        const QUuid worked = h.editor().mindMap().nodes.size() > before ? h.editor().mindMap().nodes.last().id : m[selected];
        QTRY_VERIFY2(inSight(canvas, worked), qPrintable(QStringLiteral("shown at %1, %2")
                                                             .arg(shownBox(canvas, worked).x())
                                                             .arg(shownBox(canvas, worked).y())));
        for (const QChar c : typed) {
            QTest::keyClick(canvas->titleEditor(), c.toLatin1());
            QVERIFY2(inSight(canvas, worked), qPrintable(QStringLiteral("right edge at %1 of %2")
                                                             .arg(shownBox(canvas, worked).right())
                                                             .arg(canvas->width())));
        }
    }
};

QTEST_MAIN(CanvasAtWorkTest)
#include "tst_CanvasAtWork.moc"
