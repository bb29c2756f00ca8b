#include "AppTestSupport.h"
#include "app/WindowState.h"
#include "inspector/CanvasInspector.h"
#include "inspector/InspectorView.h"
#include "inspector/NodeInspector.h"
#include "inspector/NoteFront.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

// The main window's right-hand column is the side panel, and the window learns while one of
// its text fields is being typed in.
class HostedInspectorTest : public QObject
{
    Q_OBJECT

private slots:
    void theColumnEditsTheWindowsEditor()
    {
        NamedMap m;
        m.topic("Only", 100, 100);
        WindowHarness h(m.map);
        h.window->show();
        auto *column = qobject_cast<InspectorView *>(h->inspectorColumn());
        QVERIFY(column);
        QVERIFY(qobject_cast<CanvasInspector *>(column->panel()));
        h.editor().setSelectedNodeIDs(OrderedIdSet { m["Only"] });
        auto *form = qobject_cast<NodeInspector *>(column->panel());
        QVERIFY(form);
        QApplication::setActiveWindow(h.window.get());
        form->titleField()->setFocus();
        QVERIFY(h->windowState()->isTextFieldFocused());
        QTest::keyClicks(form->titleField(), "!");
        QCOMPARE(h.editor().nodeWithID(m["Only"])->title, QStringLiteral("Only!"));
        QCOMPARE(h.editor().undoStack().size(), 1);
        h->canvasColumn()->setFocus();
        QVERIFY(!h->windowState()->isTextFieldFocused());
    }

    // A note too long to edit shows its front, read-only: a click gives it the focus, and no key
    // typed there reaches the map, neither the canvas's keys nor the window's shortcuts.
    void keysOnANotesFrontStayThere_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0;
        QTest::newRow("a letter") << int(Qt::Key_X) << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl;
        QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << (ctrl | int(Qt::ShiftModifier));
        QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << ctrl;
    }
    void keysOnANotesFrontStayThere()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        LongNote f;
        QVERIFY(f.show());
        // Something to undo, and topics copied on the canvas to paste.
        f.h.editor().updateNodeTitle(f.m["Long"], QStringLiteral("Renamed"));
        f.h.editor().copySelection();
        const MindMap before = f.h.editor().mindMap();
        const qsizetype undoable = f.h.editor().undoStack().size();

        f.clickFront();
        QTRY_VERIFY(f.front->hasFocus());
        QTest::keyClick(f.h->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendPostedEvents(); // what a key asked for to happen next
        QCOMPARE(f.h.editor().mindMap(), before);
        QCOMPARE(f.h.editor().undoStack().size(), undoable);
        QCOMPARE(f.h.editor().selectedNodeIDs(), OrderedIdSet { f.m["Long"] });
        QVERIFY(!f.h.editor().isEditingInline());
        QVERIFY(f.h.editor().quickLookNodeID().isNull());
        if (key != Qt::Key_Tab)
            QVERIFY(f.front->hasFocus());
    }

    // The window's keys that change nothing in the map still act from the front.
    void windowKeysActFromANotesFront_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+F finds") << int(Qt::Key_F) << int(Qt::ControlModifier);
        QTest::newRow("Escape leaves the selection") << int(Qt::Key_Escape) << 0;
    }
    void windowKeysActFromANotesFront()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        LongNote f;
        QVERIFY(f.show());
        f.clickFront();
        QTRY_VERIFY(f.front->hasFocus());
        QTest::keyClick(f.h->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (key == Qt::Key_F)
            QVERIFY(f.h.editor().isSearching());
        else
            QVERIFY(f.h.editor().selectedNodeIDs().isEmpty());
    }

    // The front's text is there to be read: selected and copied by the keys.
    void aNotesFrontIsCopied()
    {
        LongNote f;
        QVERIFY(f.show());
        QVERIFY(!f.front->toPlainText().isEmpty());
        QGuiApplication::clipboard()->clear();
        f.clickFront();
        QTRY_VERIFY(f.front->hasFocus());
        QTest::keyClick(f.h->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.h->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), f.front->toPlainText());
        QCOMPARE(f.h.editor().selectedNodeIDs(), OrderedIdSet { f.m["Long"] });
        QCOMPARE(f.h.editor().mindMap().nodes.size(), 2);
    }

    // An input method gets no text into the front: it is told the front takes none, and a
    // string it composes or commits there leaves the front and the map as they were.
    void anInputMethodTypesNothingIntoANotesFront()
    {
        LongNote f;
        QVERIFY(f.show());
        const MindMap before = f.h.editor().mindMap();
        const qsizetype undoable = f.h.editor().undoStack().size();
        const QString shown = f.front->toPlainText();
        f.clickFront();
        QTRY_VERIFY(f.front->hasFocus());
        QTest::keyClick(f.h->windowHandle(), Qt::Key_A, Qt::ControlModifier); // a selection to replace
        QVERIFY(f.front->textCursor().hasSelection());

        QVERIFY(!f.front->inputMethodQuery(Qt::ImEnabled).toBool());
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
        QVERIFY(!query.value(Qt::ImEnabled).toBool());

        QInputMethodEvent composing(QStringLiteral("ty"), {});
        QCoreApplication::sendEvent(f.front, &composing);
        QVERIFY(f.front->textCursor().block().layout()->preeditAreaText().isEmpty());
        QInputMethodEvent committing;
        committing.setCommitString(QStringLiteral("typed"));
        QCoreApplication::sendEvent(f.front, &committing);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.front->toPlainText(), shown);
        QCOMPARE(f.h.editor().mindMap(), before);
        QCOMPARE(f.h.editor().undoStack().size(), undoable);
    }

    // In the window, a letter typed at the end of a note written by other tools, then saved:
    // the file holds that note with the letter, every no-break space and break as it was. A
    // paste too long for the field goes to the map whole and shows the note's front.
    void aNoteIsSavedAsEdited()
    {
        NamedMap m;
        m.topic("Noted", 300, 300);
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        const QString note = QString::fromUtf8("Bonjour\u00a0! Prix\u00a0: 10\u00a0€\r\nline two\u2028same paragraph");
        NodeInspector *form = nullptr;
        clickToTheEndOfNote(h, m["Noted"], note, &form);
        if (QTest::currentTestFailed())
            return;
        QPlainTextEdit *field = form->notesEditor();
        QTest::keyClick(h->windowHandle(), Qt::Key_X);
        const QString file = h.dir.filePath(QStringLiteral("Noted.mindmap"));
        h.flows.panels->answers = QStringList { file };
        QTest::keyClick(h->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(h.flows.savesEnded());
        std::optional<MindMap> saved = MindMapDocument::readFile(file);
        QVERIFY(saved);
        QCOMPARE(saved->nodes.at(0).notes, note + u'x');

        const QString pasted = QStringLiteral("a long note ").repeated(1024 * 1024 / 12);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(h->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(form->notesFront()->isVisible());
        QVERIFY(!field->isVisible());
        QTest::keyClick(h->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(h.flows.savesEnded());
        saved = MindMapDocument::readFile(file);
        QVERIFY(saved);
        QCOMPARE(saved->nodes.at(0).notes, note + u'x' + pasted);
    }

    // In the window, Return after a note's last lone CR then a letter, saved: the file holds
    // the three lines the field showed, the old CR as it was.
    void aLineTypedAfterALoneCrIsSavedAsShown()
    {
        NamedMap m;
        m.topic("Noted", 300, 300);
        WindowHarness h(m.map);
        QVERIFY(h.showActive());
        NodeInspector *form = nullptr;
        clickToTheEndOfNote(h, m["Noted"], QStringLiteral("first line\r"), &form);
        if (QTest::currentTestFailed())
            return;
        QPlainTextEdit *field = form->notesEditor();
        QTest::keyClick(h->windowHandle(), Qt::Key_Return);
        QTest::keyClick(h->windowHandle(), Qt::Key_X);
        QCOMPARE(field->blockCount(), 3);
        const QString file = h.dir.filePath(QStringLiteral("Noted.mindmap"));
        h.flows.panels->answers = QStringList { file };
        QTest::keyClick(h->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(h.flows.savesEnded());
        const std::optional<MindMap> saved = MindMapDocument::readFile(file);
        QVERIFY(saved);
        QCOMPARE(saved->nodes.at(0).notes, QStringLiteral("first line\r\rx"));
    }

private:
    // Gives the topic the note, selects it, clicks into its Notes field in the window and moves
    // the cursor to the note's end, as a user would; form is the inspector showing it.
    static void clickToTheEndOfNote(WindowHarness &h, const QUuid &topic, const QString &note, NodeInspector **form)
    {
        h.editor().updateNodeNotes(topic, note);
        h.editor().setSelectedNodeIDs(OrderedIdSet { topic });
        *form = qobject_cast<NodeInspector *>(qobject_cast<InspectorView *>(h->inspectorColumn())->panel());
        QVERIFY(*form);
        QPlainTextEdit *field = (*form)->notesEditor();
        QTRY_VERIFY(field->isVisible());
        QTest::mouseClick(h->windowHandle(), Qt::LeftButton, {}, field->mapTo(h.window.get(), QPoint(20, 10)));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(h->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    }

    // The real window with the topic Long selected, whose note is too long to edit.
    struct LongNote
    {
        NamedMap m;
        WindowHarness h;
        NoteFront *front = nullptr;
        LongNote()
            : m(NamedMap().topic("Long", 300, 300).topic("Leaf", 500, 300).edge("Long", "Leaf"))
            , h(m.map)
        {
        }
        bool show()
        {
            if (!h.showActive())
                return false;
            h.editor().updateNodeNotes(m["Long"], QStringLiteral("word ").repeated(4000));
            h.editor().setSelectedNodeIDs(OrderedIdSet { m["Long"] });
            auto *form = qobject_cast<NodeInspector *>(qobject_cast<InspectorView *>(h->inspectorColumn())->panel());
            front = form ? form->notesFront() : nullptr;
            return front && QTest::qWaitFor([this] { return front->isVisible(); });
        }
        // A click on the front's first line, through the window as the pointer gives it.
        void clickFront()
        {
            QTest::mouseClick(h->windowHandle(), Qt::LeftButton, {}, front->mapTo(h.window.get(), QPoint(20, 10)));
        }
    };
};

QTEST_MAIN(HostedInspectorTest)
#include "tst_HostedInspector.moc"
