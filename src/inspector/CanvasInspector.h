#pragma once

#include "inspector/InspectorPanel.h"
#include "model/HierarchicalConfig.h"

#include <functional>

class ColorWell;
class CustomThemeStore;
class FocusLensPicker;
class LayoutPresetButton;
class MindMapViewModel;
class QCheckBox;
class QLabel;
class StepSlider;
class ThemeGrid;
struct Theme;

// The form shown when nothing usable is selected: the canvas background, the themes, the
// automatic layouts (posted as commands for the canvas), branch sizing of edges and titles by
// depth, the focus lens, and counts of the tree. Background and sizing changes are written at
// once (a throttled undo step, like other continuous edits); the values follow the map
// whenever the user is not editing them.
class CanvasInspector : public InspectorPanel
{
    Q_OBJECT

public:
    CanvasInspector(MindMapViewModel *vm, CustomThemeStore *themeStore, QWidget *parent = nullptr);

    void refresh() override;

    // Applies the theme: one undo step for the theme and its background, which is written in
    // the six upper-case digit form.
    void selectTheme(const Theme &theme);

    ColorWell *backgroundWell() const { return m_background; }
    ThemeGrid *themeGrid() const { return m_themes; }
    QList<LayoutPresetButton *> layoutButtons() const { return m_layouts; }
    QCheckBox *edgeSizingToggle() const { return m_edgeSizing; }
    QCheckBox *nodeSizingToggle() const { return m_nodeSizing; }
    StepSlider *rootEdgeWidthSlider() const { return m_rootEdgeWidth; }
    StepSlider *leafEdgeWidthSlider() const { return m_leafEdgeWidth; }
    StepSlider *rootFontSlider() const { return m_rootFont; }
    StepSlider *leafFontSlider() const { return m_leafFont; }
    FocusLensPicker *lensPicker() const { return m_lens; }
    QLabel *countsLine() const { return m_counts; }
    QLabel *depthLine() const { return m_depth; }

private:
    QWidget *headerSection();
    QWidget *backgroundSection();
    QWidget *themeSection(CustomThemeStore *store);
    QWidget *layoutSection();
    QWidget *edgeSizingSection();
    QWidget *nodeSizingSection();
    QWidget *lensSection();
    QWidget *treeInfoSection();
    QWidget *navigationSection();
    StepSlider *sizingSlider(const QString &label, const char *format, const QString &suffix, double min, double max,
        double step, double HierarchicalConfig::*field, QWidget *parent);
    void editSizing(const std::function<void(HierarchicalConfig &)> &change);
    void seedControls();

    MindMapViewModel *m_vm;
    ColorWell *m_background = nullptr;
    ThemeGrid *m_themes = nullptr;
    QList<LayoutPresetButton *> m_layouts;
    QCheckBox *m_edgeSizing = nullptr;
    QCheckBox *m_nodeSizing = nullptr;
    QWidget *m_edgeSliders = nullptr;
    QWidget *m_nodeSliders = nullptr;
    StepSlider *m_rootEdgeWidth = nullptr;
    StepSlider *m_leafEdgeWidth = nullptr;
    StepSlider *m_rootFont = nullptr;
    StepSlider *m_leafFont = nullptr;
    FocusLensPicker *m_lens = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_depth = nullptr;
};
