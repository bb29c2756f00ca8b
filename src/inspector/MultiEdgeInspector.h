#pragma once

#include "inspector/InspectorPanel.h"

class ColorWell;
class MindMapViewModel;
class QLabel;
class QPushButton;
class StepSlider;

// The batch form for two or more selected tree edges: one colour and one pair of taper widths,
// prepared in the form and applied to every selected edge with one button (each edge keeps its
// own easing, dashing and arrow head), or every selected edge deleted. Each command is one undo
// step for the whole selection.
class MultiEdgeInspector : public InspectorPanel
{
    Q_OBJECT

public:
    explicit MultiEdgeInspector(MindMapViewModel *vm, QWidget *parent = nullptr);

    // The colour the form starts with: the interface's standard grey.
    static QColor initialColor();

    void refresh() override;
    void applyToSelected();
    void deleteSelected();

    QLabel *header() const { return m_header; }
    ColorWell *colorWell() const { return m_color; }
    StepSlider *startSlider() const { return m_start; }
    StepSlider *endSlider() const { return m_end; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    MindMapViewModel *m_vm;
    QLabel *m_header;
    ColorWell *m_color;
    StepSlider *m_start;
    StepSlider *m_end;
    QPushButton *m_apply;
    QPushButton *m_delete;
};
