#pragma once

#include "editor/NodeArrangement.h"
#include "inspector/InspectorPanel.h"

class ColorWell;
class MindMapViewModel;
class QLabel;
class QPushButton;
class QToolButton;
class StyleSamplerRow;

// The batch form for two or more selected topics: one set of colours (or a quick-style preset)
// for all of them, deleting them, aligning them and spreading them out. Each command is one
// undo step for the whole selection.
class MultiNodeInspector : public InspectorPanel
{
    Q_OBJECT

public:
    using AlignMode = NodeArrangement::AlignMode;
    using DistributeAxis = NodeArrangement::DistributeAxis;

    explicit MultiNodeInspector(MindMapViewModel *vm, QWidget *parent = nullptr);

    void refresh() override;

    void applyColorsToSelected();
    void deleteSelected();
    void align(AlignMode mode);
    void distribute(DistributeAxis axis);

    QLabel *header() const { return m_header; }
    ColorWell *fillWell() const { return m_fill; }
    ColorWell *strokeWell() const { return m_stroke; }
    ColorWell *textWell() const { return m_textColor; }
    StyleSamplerRow *quickStyle() const { return m_presets; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *deleteButton() const { return m_delete; }
    // The arrangement buttons by their tooltip ("Left", ..., "Horiz", "Vert").
    QToolButton *arrangeButton(const QString &tooltip) const;

private:
    QWidget *colorsSection();
    QWidget *arrangeSection();

    MindMapViewModel *m_vm;
    QLabel *m_header;
    ColorWell *m_fill = nullptr;
    ColorWell *m_stroke = nullptr;
    ColorWell *m_textColor = nullptr;
    StyleSamplerRow *m_presets;
    QPushButton *m_apply;
    QPushButton *m_delete;
    QList<QToolButton *> m_arrangeButtons;
};
