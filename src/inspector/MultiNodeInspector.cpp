/*
 * Builds the batch form for selected topics: a header with a count, colour wells, a quick-style
 * row, apply and delete buttons, and align and distribute rows. The wells start from fixed colours
 * and write only through applyColorsToSelected. A quick-style preset, an arrangement button or
 * delete acts at once. Every command reads the view model's current node selection when it runs
 * and passes it as a list. refresh only recounts the header.
 */
#include "inspector/MultiNodeInspector.h"

#include "draw/InterfaceColors.h"
#include "editor/MindMapViewModel.h"
#include "inspector/ColorWell.h"
#include "inspector/InspectorStyle.h"
#include "inspector/NodeColorWells.h"
#include "inspector/StylePresets.h"
#include "inspector/StyleSamplerRow.h"
#include "model/Color.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

MultiNodeInspector::MultiNodeInspector(MindMapViewModel *vm, QWidget *parent)
    : InspectorPanel(parent)
    , m_vm(vm)
{
    auto *layout = column(16);
    setLayout(layout);

    m_header = headline(QString(), this);
    layout->addWidget(InspectorStyle::header(m_header, tr("Batch edit colors for selected nodes"), this));
    layout->addWidget(divider(this));
    layout->addWidget(colorsSection());
    layout->addWidget(divider(this));

    const Section quick = section(tr("Quick Style"), 6, this);
    m_presets = new StyleSamplerRow(
        [this](qsizetype preset) {
            const StylePreset &p = StylePresets::all().at(preset);
            m_vm->applyNodeColors(m_vm->selectedNodeIDs().toList(), p.fill, p.stroke, p.textColor);
        },
        quick.box);
    quick.layout->addWidget(m_presets);
    layout->addWidget(quick.box);
    layout->addWidget(divider(this));

    m_apply = batchButton(QStringLiteral("paintbrush.fill"), tr("Apply to All Selected"), QColor(), this);
    connect(m_apply, &QPushButton::clicked, this, &MultiNodeInspector::applyColorsToSelected);
    layout->addWidget(m_apply);
    layout->addWidget(divider(this));
    m_delete = batchButton(QStringLiteral("trash"), tr("Delete All Selected"), InterfaceColors::red(), this);
    connect(m_delete, &QPushButton::clicked, this, &MultiNodeInspector::deleteSelected);
    layout->addWidget(m_delete);
    layout->addWidget(divider(this));
    layout->addWidget(arrangeSection());
    layout->addWidget(divider(this));

    layout->addWidget(tip(tr("Shift+click to multi-select. Ctrl+drag to reparent."), this));
    refresh();
}

QWidget *MultiNodeInspector::colorsSection()
{
    // The wells widget owns its three ColorWells; this form keeps only pointers to them, for apply
    // and for the accessors.
    auto *wells = new NodeColorWells(tr("Apply Colors"), this);
    // The wells start from fixed colours, never from the selected topics, and write nothing
    // until "Apply to All Selected".
    m_fill = wells->fill();
    m_fill->setColor(Qt::white);
    m_stroke = wells->stroke();
    m_stroke->setColor(Qt::black);
    m_textColor = wells->text();
    m_textColor->setColor(Qt::black);
    return wells;
}

QWidget *MultiNodeInspector::arrangeSection()
{
    struct Command
    {
        const char *symbol;
        const char *tooltip;
        std::function<void()> action;
    };
    auto *box = new QWidget(this);
    auto *layout = column(8);
    box->setLayout(layout);
    // Turns each command into a 34x28 icon button. dividerAfter places a vertical line after that
    // many buttons: 3 puts it after the third (i = 2, so i + 1 == 3), which splits the horizontal
    // from the vertical alignments, and -1 never matches, so no line appears.
    const auto buttonRow = [&](const QList<Command> &commands, int dividerAfter) {
        auto *buttons = row(4);
        for (qsizetype i = 0; i < commands.size(); ++i) {
            auto *button = new QToolButton(box);
            button->setIcon(SymbolIcon::icon(
                QString::fromLatin1(commands.at(i).symbol), palette().color(QPalette::ButtonText), 16));
            button->setIconSize(QSize(16, 16));
            button->setFixedSize(34, 28);
            // The tooltip is translated here, at run time, from the text marked with QT_TR_NOOP,
            // so arrangeButton compares against the translated text.
            button->setToolTip(tr(commands.at(i).tooltip));
            // With this form as the connection's context, the action is disconnected when the form
            // is destroyed.
            connect(button, &QToolButton::clicked, this, commands.at(i).action);
            buttons->addWidget(button);
            // Every button is recorded in creation order: six alignment buttons, then two
            // distribution buttons.
            m_arrangeButtons.append(button);
            if (i + 1 == dividerAfter) {
                auto *line = new QFrame(box);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                line->setFixedHeight(20);
                buttons->addWidget(line);
            }
        }
        buttons->addStretch(1);
        layout->addLayout(buttons);
    };
    layout->addWidget(caption(tr("Align"), box));
    buttonRow({ { "align.horizontal.left", QT_TR_NOOP("Left"), [this] { align(AlignMode::left); } },
                  { "align.horizontal.center", QT_TR_NOOP("Center H"), [this] { align(AlignMode::centerH); } },
                  { "align.horizontal.right", QT_TR_NOOP("Right"), [this] { align(AlignMode::right); } },
                  { "align.vertical.top", QT_TR_NOOP("Top"), [this] { align(AlignMode::top); } },
                  { "align.vertical.center", QT_TR_NOOP("Center V"), [this] { align(AlignMode::centerV); } },
                  { "align.vertical.bottom", QT_TR_NOOP("Bottom"), [this] { align(AlignMode::bottom); } } },
        3);
    layout->addSpacing(4);
    layout->addWidget(caption(tr("Distribute"), box));
    buttonRow(
        { { "distribute.horizontal.center", QT_TR_NOOP("Horiz"), [this] { distribute(DistributeAxis::horizontal); } },
            { "distribute.vertical.center", QT_TR_NOOP("Vert"), [this] { distribute(DistributeAxis::vertical); } } },
        -1);
    return box;
}

QToolButton *MultiNodeInspector::arrangeButton(const QString &tooltip) const
{
    // A linear search that returns the first button whose tooltip matches, or nullptr when none
    // does.
    for (QToolButton *b : m_arrangeButtons)
        if (b->toolTip() == tooltip)
            return b;
    return nullptr;
}

void MultiNodeInspector::applyColorsToSelected()
{
    // The three well colours go to every selected topic in one call, each as hex.
    m_vm->applyNodeColors(m_vm->selectedNodeIDs().toList(), Color::toHex(m_fill->color()),
        Color::toHex(m_stroke->color()), Color::toHex(m_textColor->color()));
}

void MultiNodeInspector::deleteSelected()
{
    m_vm->deleteNodes(m_vm->selectedNodeIDs().toList());
}

void MultiNodeInspector::align(AlignMode mode)
{
    // The selection is read when the button is clicked, not when the form was built.
    m_vm->alignNodes(m_vm->selectedNodeIDs().toList(), mode);
}

void MultiNodeInspector::distribute(DistributeAxis axis)
{
    // The distribution command also works on the selection as it is at click time.
    m_vm->distributeNodes(m_vm->selectedNodeIDs().toList(), axis);
}

void MultiNodeInspector::refresh()
{
    // Only the count changes on refresh; the wells keep whatever the user prepared.
    m_header->setText(tr("Multiple Nodes (%1)").arg(m_vm->selectedNodeIDs().size()));
}
