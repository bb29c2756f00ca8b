#pragma once

#include <QWidget>

// One form of the side panel. The column builds it for a choice of the selection dispatch and
// calls refresh whenever the editor state changes while that choice stands.
class InspectorPanel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Brings every control up to date with the editor state. Never writes to it; a control the
    // user is editing at that moment keeps its value.
    virtual void refresh() = 0;
};
