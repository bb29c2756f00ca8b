#include "AppTestSupport.h"
#include "app/WindowState.h"
#include "inspector/CanvasInspector.h"
#include "inspector/InspectorView.h"
#include "inspector/NodeInspector.h"

#include <QLineEdit>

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
};

QTEST_MAIN(HostedInspectorTest)
#include "tst_HostedInspector.moc"
