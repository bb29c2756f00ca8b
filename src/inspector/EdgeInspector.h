#pragma once

#include "inspector/InspectorPanel.h"
#include "model/EdgeStyle.h"

#include <QUuid>

#include <optional>

class ColorWell;
class MindMapViewModel;
class QLabel;
class QPushButton;
class StepSlider;
struct Edge;

// The form for one tree edge: its colour, the widths of its taper, and deleting it. Every
// change is one edge-style write with its own undo step. The values follow the map whenever
// the user is not editing them.
class EdgeInspector : public InspectorPanel
{
    Q_OBJECT

public:
    EdgeInspector(MindMapViewModel *vm, const QUuid &edgeId, QWidget *parent = nullptr);

    QUuid edgeId() const { return m_edgeId; }
    void refresh() override;

    ColorWell *colorWell() const { return m_color; }
    StepSlider *startSlider() const { return m_start; }
    StepSlider *endSlider() const { return m_end; }
    QLabel *sizingNote() const { return m_note; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    std::optional<Edge> currentEdge() const;
    void applyColor(const QColor &color);
    void applyTaper();

    MindMapViewModel *m_vm;
    QUuid m_edgeId;
    EdgeStyle::TaperEasing m_easing = EdgeStyle::TaperEasing::quadraticIn;
    ColorWell *m_color;
    QLabel *m_note;
    StepSlider *m_start;
    StepSlider *m_end;
    QPushButton *m_delete;
};
