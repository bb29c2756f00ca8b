/*
 * Builds the canvas inspector as a column of sections separated by dividers, and wires each
 * control to a write on the view model. Background, sizing and theme changes call MindMapViewModel
 * setters. Layout presets instead post their command name to the shared CommandCenter. refresh()
 * calls seedControls(), which reads the map back into the controls but skips any colour well or
 * slider the user is editing. That way a drag in progress is not overwritten by the value it has
 * just written. The section builders must run before refresh(), because seedControls dereferences
 * every member widget they create.
 */
#include "inspector/CanvasInspector.h"

#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"
#include "inspector/ColorWell.h"
#include "inspector/FocusLensPicker.h"
#include "inspector/InspectorStyle.h"
#include "inspector/LayoutPresetButton.h"
#include "inspector/StepSlider.h"
#include "inspector/ThemeCategories.h"
#include "inspector/ThemeGrid.h"
#include "model/Color.h"
#include "widgets/FramedCheckBox.h"
#include "widgets/ShortcutText.h"
#include "widgets/UiStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

CanvasInspector::CanvasInspector(MindMapViewModel *vm, CustomThemeStore *themeStore, QWidget *parent)
    : InspectorPanel(parent)
    , m_vm(vm)
{
    auto *layout = column(16);
    setLayout(layout);
    // The builders run in this order, which is also the order on screen; each one creates and
    // stores its member widgets.
    const QList<QWidget *> sections { headerSection(), backgroundSection(), themeSection(themeStore), layoutSection(),
        edgeSizingSection(), nodeSizingSection(), lensSection(), treeInfoSection(), navigationSection() };
    for (qsizetype i = 0; i < sections.size(); ++i) {
        // Dividers go only between sections, so nine sections get eight dividers.
        if (i > 0)
            layout->addWidget(divider(this));
        layout->addWidget(sections.at(i));
    }
    // Every member widget exists by now, so the first seeding can read the map into all of them.
    refresh();
}

QWidget *CanvasInspector::headerSection()
{
    return header(headline(tr("Canvas"), this), tr("Configure canvas and hierarchy settings"), this);
}

QWidget *CanvasInspector::backgroundSection()
{
    const auto [box, layout] = section(tr("Background Color"), 6, this);
    m_background = new ColorWell(QSize(120, 32), box);
    // Every colour the well reports is written as hex text: live picks in the dialog, and the
    // restored colour on cancel.
    connect(m_background, &ColorWell::colorPicked, this,
        [this](const QColor &c) { m_vm->setCanvasBackground(Color::toHex(c)); });
    layout->addWidget(m_background, 0, Qt::AlignLeft);
    return box;
}

QWidget *CanvasInspector::themeSection(CustomThemeStore *store)
{
    const auto [box, layout] = section(tr("Theme"), 8, this);
    // The grid's callback goes through selectTheme, so each chosen theme is normalised before it
    // is applied.
    m_themes = new ThemeGrid(
        store, [this](const Theme &theme) { selectTheme(theme); }, box);
    layout->addWidget(m_themes);
    return box;
}

QWidget *CanvasInspector::layoutSection()
{
    const auto [box, layout] = section(tr("Layout"), 8, this);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    const QList<LayoutPreset> &presets = LayoutPreset::all();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        auto *button = new LayoutPresetButton(presets.at(i), box);
        // The lambda captures the command by value, so it does not depend on the presets list
        // after the loop ends.
        const QString command = presets.at(i).notification;
        // The canvas lays the map out (with its own undo step) and fits it into view.
        connect(button, &QAbstractButton::clicked, this, [command] { CommandCenter::shared().post(command); });
        // Three buttons per row: for example, preset i = 4 lands in row 1, column 1.
        grid->addWidget(button, int(i / 3), int(i % 3));
        m_layouts.append(button);
    }
    // Equal stretch makes the three columns share the width evenly.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid);
    return box;
}

StepSlider *CanvasInspector::sizingSlider(const QString &label, const char *format, const QString &suffix, double min,
    double max, double step, double HierarchicalConfig::*field, QWidget *parent)
{
    auto *slider = new StepSlider(label, format, suffix, { min, max, step }, parent);
    connect(slider, &StepSlider::valueChanged, this,
        [this, field](double value) { editSizing([&](HierarchicalConfig &c) { c.*field = value; }); });
    return slider;
}

QWidget *CanvasInspector::edgeSizingSection()
{
    // The section has no title; the checkbox below acts as its heading.
    const auto [box, layout] = section(QString(), 8, this);
    m_edgeSizing = new FramedCheckBox(tr("Branch Edge Sizing"), box);
    m_edgeSizing->setFont(UiStyle::font(TextRole::subheadline, QFont::DemiBold));
    // clicked is emitted only for user activation, not for setChecked, so seeding the checkbox
    // does not write back to the map.
    connect(m_edgeSizing, &QCheckBox::clicked, this,
        [this](bool on) { editSizing([on](HierarchicalConfig &c) { c.edgeSizing = on; }); });
    layout->addWidget(m_edgeSizing);
    // The sliders sit in their own nested box so seedControls can show or hide both together with
    // one call.
    const Section sliders = section(QString(), 8, box);
    m_edgeSliders = sliders.box;
    m_rootEdgeWidth = sizingSlider(
        tr("Root Width: "), "%.1f", QString(), 2, 20, 0.5, &HierarchicalConfig::rootEdgeWidth, m_edgeSliders);
    m_leafEdgeWidth = sizingSlider(
        tr("Leaf Width: "), "%.1f", QString(), 0.5, 10, 0.5, &HierarchicalConfig::leafEdgeWidth, m_edgeSliders);
    sliders.layout->addWidget(m_rootEdgeWidth);
    sliders.layout->addWidget(m_leafEdgeWidth);
    layout->addWidget(m_edgeSliders);
    return box;
}

QWidget *CanvasInspector::nodeSizingSection()
{
    const auto [box, layout] = section(QString(), 8, this);
    m_nodeSizing = new FramedCheckBox(tr("Branch Node Sizing"), box);
    m_nodeSizing->setFont(UiStyle::font(TextRole::subheadline, QFont::DemiBold));
    connect(m_nodeSizing, &QCheckBox::clicked, this,
        [this](bool on) { editSizing([on](HierarchicalConfig &c) { c.nodeSizing = on; }); });
    layout->addWidget(m_nodeSizing);
    const Section sliders = section(QString(), 8, box);
    m_nodeSliders = sliders.box;
    // Font sizes move in whole points: step 1 and "%.0f" formatting.
    m_rootFont = sizingSlider(
        tr("Root Font: "), "%.0f", tr("pt"), 12, 28, 1, &HierarchicalConfig::rootFontSize, m_nodeSliders);
    m_leafFont
        = sizingSlider(tr("Leaf Font: "), "%.0f", tr("pt"), 8, 18, 1, &HierarchicalConfig::leafFontSize, m_nodeSliders);
    sliders.layout->addWidget(m_rootFont);
    sliders.layout->addWidget(m_leafFont);
    layout->addWidget(m_nodeSliders);
    return box;
}

QWidget *CanvasInspector::lensSection()
{
    const auto [box, layout] = section(tr("Focus Lens"), 6, this);
    m_lens = new FocusLensPicker(m_vm, box);
    layout->addWidget(m_lens);
    return box;
}

QWidget *CanvasInspector::treeInfoSection()
{
    const auto [box, layout] = section(tr("Tree Info"), 4, this);
    // Both lines start empty; refresh fills them in.
    m_counts = secondaryText(QString(), TextRole::callout, box);
    m_depth = secondaryText(QString(), TextRole::callout, box);
    layout->addWidget(m_counts);
    layout->addWidget(m_depth);
    return box;
}

QWidget *CanvasInspector::navigationSection()
{
    const auto [box, layout] = section(tr("Navigation"), 6, this);
    // The zoom-to-fit part of the hint takes its key text from the command's name through
    // ShortcutText.
    layout->addWidget(secondaryText(
        tr("Scroll to pan, %1 to zoom").arg(ShortcutText::withModifiers(Qt::ControlModifier, tr("scroll")))
            + QLatin1Char('\n')
            + tr("%1 to pan, %2 to fit")
                  .arg(ShortcutText::withModifiers(Qt::AltModifier, tr("drag")),
                      ShortcutText::ofCommand(CommandNames::zoomToFit)),
        TextRole::callout, box));
    return box;
}

void CanvasInspector::editSizing(const std::function<void(HierarchicalConfig &)> &change)
{
    // The map's current settings with one field changed; the others stay as stored.
    HierarchicalConfig config = m_vm->mindMap().hierarchical;
    // For example, moving the root-width slider to 6.5 copies the stored config, sets
    // rootEdgeWidth to 6.5 and writes the whole config back.
    change(config);
    m_vm->setHierarchicalConfig(config);
}

void CanvasInspector::selectTheme(const Theme &theme)
{
    m_vm->applyTheme(ThemeCategories::normalised(theme));
}

void CanvasInspector::seedControls()
{
    const MindMap &map = m_vm->mindMap();
    const HierarchicalConfig &h = map.hierarchical;
    // Skipped while the dialog is open, so the colour being picked is not replaced by the map's
    // copy of the previous pick.
    if (!m_background->isEditing())
        m_background->setColor(Color::fromHex(map.canvas.background));
    m_edgeSizing->setChecked(h.edgeSizing);
    m_nodeSizing->setChecked(h.nodeSizing);
    const std::pair<StepSlider *, double> sliders[] = { { m_rootEdgeWidth, h.rootEdgeWidth },
        { m_leafEdgeWidth, h.leafEdgeWidth }, { m_rootFont, h.rootFontSize }, { m_leafFont, h.leafFontSize } };
    // Each slider is guarded on its own, so only the one being dragged keeps its value; the others
    // still follow the map.
    for (const auto &[slider, value] : sliders)
        if (!slider->isEditing())
            slider->setValue(value);
    // The sliders are shown only while their sizing toggle is on.
    m_edgeSliders->setVisible(h.edgeSizing);
    m_nodeSliders->setVisible(h.nodeSizing);
    m_themes->setCurrentThemeId(map.canvas.themeId);
    // Marks exactly the buttons whose preset layout equals the map's layout; when none match, none
    // is marked.
    for (LayoutPresetButton *button : std::as_const(m_layouts))
        button->setCurrent(button->preset().layout == map.layout);
}

void CanvasInspector::refresh()
{
    seedControls();
    // The lens picker reads its own state from the view model.
    m_lens->refresh();
    const MindMap &map = m_vm->mindMap();
    const TreeInfo &tree = m_vm->treeInfo();
    // The counts come from the map's node and edge lists; depth and root count come from the view
    // model's tree info.
    m_counts->setText(tr("%1 nodes, %2 edges").arg(map.nodes.size()).arg(map.edges.size()));
    m_depth->setText(tr("Depth: %1 levels, %2 root(s)").arg(tree.maxDepth).arg(tree.roots.size()));
}
