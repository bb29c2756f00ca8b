#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

class MindMapViewModel;
class QKeyEvent;
class QWheelEvent;

// An event filter on the application object that feeds scroll-wheel or key-down events to the
// editor state wherever the focus is. It holds the editor weakly: once the editor is gone
// every event passes on untouched.
class CanvasEventMonitor : public QObject
{
    Q_OBJECT

public:
    enum class Kind { scrollWheel, keyDown };

    // Installs itself on the running application (if there is one).
    CanvasEventMonitor(Kind kind, MindMapViewModel *editor);
    ~CanvasEventMonitor() override;

    Kind kind() const { return m_kind; }

    // Whether the object with the keyboard focus takes typed text: a text field, a text view,
    // an editable spin box, or anything that accepts input-method text.
    static bool isTextInput(const QObject *object);
    // isTextInput of the application's focus object.
    static bool isTextFieldFocused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isKeyEvent(QEvent::Type type);
    static bool isHiddenWindow(const QObject *object);
    // An application filter sees one event at every object it is delivered to on its way
    // (the window, the focus widget, its parents): only the first sighting counts. A key
    // release or shortcut check ends a press, since synthesized presses may share both.
    bool isRepeatDelivery(const QEvent *event, quint64 timestamp);

    Kind m_kind;
    QPointer<MindMapViewModel> m_editor;
    const QEvent *m_lastEvent = nullptr;
    quint64 m_lastTimestamp = 0;
};
