#pragma once

#include <QObject>

class QAbstractScrollArea;
class QWidget;

// Keeps the wheel for scrolling a panel: a slider, spin box or combo box inside the scroll
// area takes the wheel only once the user has clicked or tabbed into it. Until then the wheel
// scrolls the area, so a control that passes under the pointer is never changed by accident.
class ScrollWheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards every control in the area's content, also those built later (forms that are
    // rebuilt as the selection changes). The guard belongs to the area.
    static void install(QAbstractScrollArea *area);

    // Whether a widget is a control that the wheel would change.
    static bool takesWheel(const QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollWheelGuard(QAbstractScrollArea *area);
    // Watches the widget and every widget inside it.
    void watch(QWidget *widget);
    static void keepWheelFromFocusing(QWidget *widget);

    QAbstractScrollArea *m_area;
};
