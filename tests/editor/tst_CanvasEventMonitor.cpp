/*
 * Tests the editor's application-wide key and wheel monitors by sending synthetic events straight
 * to plain objects with QCoreApplication::sendEvent. Fixture installs both monitors on an editor
 * with one selected topic, a hovered canvas and an input-active flag the test can switch off. A
 * topic count rising under Tab shows a key was acted on, and the canvas offset and zoom show what
 * the wheel did. Resending the same event object to another receiver models the event travelling
 * on, which must not be acted on twice.
 */
#include "EditorTestSupport.h"
#include "editor/CanvasEventMonitor.h"

#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWindow>

// Something that takes typed text, as far as the input method can tell.
class TextTaker : public QObject
{
public:
    // Answers an input method query with Qt::ImEnabled set to true, which is what isTextInput
    // checks for. Every other event gets the default handling.
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::InputMethodQuery)
            return QObject::event(e);
        static_cast<QInputMethodQueryEvent *>(e)->setValue(Qt::ImEnabled, true);
        return true;
    }
};

// A window whose keyboard focus sits in a text field.
class TextFieldWindow : public QWindow
{
public:
    TextTaker field;
    // Returns the field as the focus object. The const_cast is needed because focusObject() is
    // const but returns a non-const pointer.
    QObject *focusObject() const override { return const_cast<TextTaker *>(&field); }
};

// The application event filter: real key and wheel events reach the editor once, and only
// while the canvas keys may act.
class CanvasEventMonitorTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        EditorHarness h;
        QObject target; // any object the event is delivered to
        // Stands for the target's parent, to which the same event object is sent again.
        QObject parentOfTarget;
        // The predicate reads this flag for each event, so a test can turn input off after setup.
        bool active = true;
        Fixture()
        {
            h->setInputActivePredicate([this] { return active; });
            // Selects one topic so that Tab has a topic to add a child to.
            h->setSelectedNodeIDs(OrderedIdSet { h->mindMap().nodes.first().id });
            h->isCanvasHovered = true;
            h->installKeyMonitor();
            h->installScrollMonitor();
        }
        qsizetype topics() const { return h.vm->mindMap().nodes.size(); }
    };

    // Events are told apart by address and timestamp, so the tests give each new press a new
    // timestamp.
    static std::unique_ptr<QKeyEvent> key(int k, quint64 timestamp)
    {
        auto e = std::make_unique<QKeyEvent>(QEvent::KeyPress, k, Qt::NoModifier);
        e->setTimestamp(timestamp);
        return e;
    }
    static std::unique_ptr<QWheelEvent> wheel(QPoint angle, quint64 timestamp)
    {
        auto e = std::make_unique<QWheelEvent>(
            QPointF(), QPointF(), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        e->setTimestamp(timestamp);
        return e;
    }

private slots:
    void keyIsHandledOncePerEvent()
    {
        Fixture f;
        auto tab = key(Qt::Key_Tab, 1);
        QVERIFY(QCoreApplication::sendEvent(&f.target, tab.get())); // consumed
        // Tab added a child, so 1 topic became 2.
        QCOMPARE(f.topics(), 2);
        QCoreApplication::sendEvent(&f.parentOfTarget, tab.get()); // the same event further on its way
        QCOMPARE(f.topics(), 2);
        // A new event with a new timestamp is acted on again.
        auto next = key(Qt::Key_Tab, 2);
        QCoreApplication::sendEvent(&f.target, next.get());
        QCOMPARE(f.topics(), 3);
        CHECK_MAP(*f.h);
    }

    // Synthesized presses may reuse one address with no timestamp: a release or the next
    // press's shortcut check in between marks a new press.
    void samePlaceAndTimeIsANewPressAfterRelease_data()
    {
        QTest::addColumn<int>("between");
        QTest::newRow("release") << int(QEvent::KeyRelease);
        QTest::newRow("shortcut check") << int(QEvent::ShortcutOverride);
    }
    void samePlaceAndTimeIsANewPressAfterRelease()
    {
        QFETCH(int, between);
        Fixture f;
        auto tab = key(Qt::Key_Tab, 0);
        QVERIFY(QCoreApplication::sendEvent(&f.target, tab.get()));
        QKeyEvent other(QEvent::Type(between), Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.target, &other);
        // The same object with the same timestamp 0 is handled again, because a release or
        // shortcut check came in between.
        QVERIFY(QCoreApplication::sendEvent(&f.target, tab.get()));
        QCOMPARE(f.topics(), 3);
    }

    void passedKeysGoOn()
    {
        Fixture f;
        auto up = key(Qt::Key_Up, 1); // no topic above: passes
        QVERIFY(!QCoreApplication::sendEvent(&f.target, up.get()));
        // A false return means the event goes on to the other handlers.
        auto other = key(Qt::Key_B, 2);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, other.get()));
        // A release by itself adds no topic.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.target, &release);
        QCOMPARE(f.topics(), 1);
    }

    void inactiveWindowIgnoresKeysAndWheel()
    {
        Fixture f;
        // Switches input off after the monitors are installed; both monitors consult the predicate
        // per event.
        f.active = false;
        auto tab = key(Qt::Key_Tab, 1);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, tab.get()));
        auto w = wheel(QPoint(0, 120), 1);
        QCoreApplication::sendEvent(&f.target, w.get());
        QCOMPARE(f.topics(), 1);
        // The wheel does not pan either.
        QCOMPARE(f.h->canvasOffset(), QSizeF(0, 0));
    }

    void textFieldFocusIgnoresKeys()
    {
        Fixture f;
        TextFieldWindow window;
        window.show();
        window.requestActivate();
        // The window must be active for its focus object to become the application's focus object.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(CanvasEventMonitor::isTextFieldFocused());
        auto tab = key(Qt::Key_Tab, 1);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, tab.get()));
        QCOMPARE(f.topics(), 1);
        window.close();
    }

    void textInputs()
    {
        TextTaker field;
        QObject plain;
        QVERIFY(CanvasEventMonitor::isTextInput(&field));
        QVERIFY(!CanvasEventMonitor::isTextInput(&plain));
        // A null object is never a text input.
        QVERIFY(!CanvasEventMonitor::isTextInput(nullptr));
    }

    void wheelPansOncePerEvent()
    {
        Fixture f;
        auto w = wheel(QPoint(0, 120), 1);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, w.get())); // always passed on
        QCoreApplication::sendEvent(&f.parentOfTarget, w.get());
        // One 120-unit vertical notch pans by 10.
        QCOMPARE(f.h->canvasOffset(), QSizeF(0, 10));
        auto again = wheel(QPoint(-240, 0), 2);
        QCoreApplication::sendEvent(&f.target, again.get());
        // -240 units horizontally pans by -20 at the same rate, and the earlier 10 on height
        // stays.
        QCOMPARE(f.h->canvasOffset(), QSizeF(-20, 10));
    }

    // What the window system delivers: the event to the window, then a translated copy (another
    // object, the same time) to the widget under the pointer, then on to that widget's parents.
    void wheelFromTheWindowSystemPansOncePerNotch()
    {
        Fixture f;
        QWindow window;
        auto atWindow = wheel(QPoint(0, 120), 7);
        QCoreApplication::sendEvent(&window, atWindow.get());
        auto atWidget = wheel(QPoint(0, 120), 7);
        QCoreApplication::sendEvent(&f.target, atWidget.get());
        QCoreApplication::sendEvent(&f.parentOfTarget, atWidget.get());
        // The window and widget copies share timestamp 7, so one notch pans 10, not 20.
        QCOMPARE(f.h->canvasOffset(), QSizeF(0, 10));
        f.h->setCanvasOffset(QSizeF());
        f.h->setCanvasZoom(1);
        auto zoomAtWindow = wheel(QPoint(0, 120), 8);
        zoomAtWindow->setModifiers(Qt::ControlModifier);
        QCoreApplication::sendEvent(&window, zoomAtWindow.get());
        auto zoomAtWidget = wheel(QPoint(0, 120), 8);
        zoomAtWidget->setModifiers(Qt::ControlModifier);
        QCoreApplication::sendEvent(&f.target, zoomAtWidget.get());
        // The Ctrl notch zooms once from 1 to 1.05, even though it reaches two objects with
        // timestamp 8.
        QCOMPARE(f.h->canvasZoom(), 1.05);
    }

    void monitorsInstallOnceAndRemove()
    {
        Fixture f;
        f.h->installScrollMonitor(); // a second install keeps the first monitor
        auto w = wheel(QPoint(0, 120), 1);
        QCoreApplication::sendEvent(&f.target, w.get());
        QCOMPARE(f.h->canvasOffset(), QSizeF(0, 10));
        f.h->removeScrollMonitor();
        f.h->removeKeyMonitor();
        f.h->removeKeyMonitor(); // nothing left to remove
        QVERIFY(!f.h->hasScrollMonitor() && !f.h->hasKeyMonitor());
        auto w2 = wheel(QPoint(0, 120), 2);
        QCoreApplication::sendEvent(&f.target, w2.get());
        auto tab = key(Qt::Key_Tab, 2);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, tab.get()));
        QCOMPARE(f.h->canvasOffset(), QSizeF(0, 10));
        QCOMPARE(f.topics(), 1);
        f.h->installKeyMonitor(); // shown again
        auto tab3 = key(Qt::Key_Tab, 3);
        // The reinstalled key monitor consumes Tab again.
        QVERIFY(QCoreApplication::sendEvent(&f.target, tab3.get()));
    }

    void secondKeyMonitorIsNotAdded()
    {
        Fixture f;
        f.h->installKeyMonitor();
        f.h->removeKeyMonitor(); // had a second one been added, it would still act
        auto tab = key(Qt::Key_Tab, 1);
        QVERIFY(!QCoreApplication::sendEvent(&f.target, tab.get()));
        QCOMPARE(f.topics(), 1);
    }

    void editorGoneMeansEventsPass()
    {
        QObject target;
        auto vm = std::make_unique<MindMapViewModel>();
        // After the view model is destroyed, the monitor must let events pass unhandled.
        CanvasEventMonitor monitor(CanvasEventMonitor::Kind::keyDown, vm.get());
        vm->setInputActivePredicate([] { return true; });
        vm->setSelectedNodeIDs(OrderedIdSet { vm->mindMap().nodes.first().id });
        vm.reset();
        auto tab = key(Qt::Key_Tab, 1);
        QVERIFY(!QCoreApplication::sendEvent(&target, tab.get()));
    }
};

// Creates a GUI application, which the QWindow in textFieldFocusIgnoresKeys needs.
QTEST_MAIN(CanvasEventMonitorTest)
#include "tst_CanvasEventMonitor.moc"
