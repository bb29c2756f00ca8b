/*
 * Builds the batch form for selected edges from top to bottom: a header with a count, a colour
 * well, two taper sliders, and apply and delete buttons. The well and the sliders only hold
 * prepared values. Only the two button handlers reach the view model, and each reads the edge
 * selection at the moment of the click. refresh updates only the header count and leaves the
 * prepared values untouched.
 */
#include "inspector/MultiEdgeInspector.h"

#include "draw/InterfaceColors.h"
#include "editor/MindMapViewModel.h"
#include "inspector/ColorWell.h"
#include "inspector/InspectorStyle.h"
#include "inspector/StepSlider.h"
#include "model/Color.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

namespace {

// Both taper sliders run from 1 to 20 in steps of 0.5.
constexpr StepSlider::Range widthRange { 1, 20, 0.5 };

} // namespace

QColor MultiEdgeInspector::initialColor()
{
    return QColor(Qt::gray);
}

MultiEdgeInspector::MultiEdgeInspector(MindMapViewModel *vm, QWidget *parent)
    : InspectorPanel(parent)
    , m_vm(vm)
{
    auto *layout = column(16);
    setLayout(layout);

    m_header = headline(QString(), this);
    layout->addWidget(InspectorStyle::header(m_header, tr("Batch edit properties for selected edges"), this));
    layout->addWidget(divider(this));

    auto *colorSection = column(8);
    colorSection->addWidget(caption(tr("Apply Color"), this));
    m_color = new ColorWell(QSize(120, 32), this);
    m_color->setColor(initialColor());
    colorSection->addWidget(m_color, 0, Qt::AlignLeft);
    layout->addLayout(colorSection);
    layout->addWidget(divider(this));

    // The sliders only prepare values; nothing is written before "Apply to All Selected".
    auto *taper = column(8);
    taper->addWidget(caption(tr("Apply Taper Settings"), this));
    m_start = new StepSlider(tr("Start Width: "), "%.1f", QString(), widthRange, this);
    // The prepared taper starts 8 wide and narrows to 2 at the end.
    m_start->setValue(8.0);
    m_end = new StepSlider(tr("End Width: "), "%.1f", QString(), widthRange, this);
    m_end->setValue(2.0);
    taper->addWidget(m_start);
    taper->addWidget(m_end);
    layout->addLayout(taper);
    layout->addWidget(divider(this));

    m_apply = batchButton(QStringLiteral("paintbrush.fill"), tr("Apply to All Selected"), QColor(), this);
    connect(m_apply, &QPushButton::clicked, this, &MultiEdgeInspector::applyToSelected);
    layout->addWidget(m_apply);
    layout->addWidget(divider(this));
    m_delete = batchButton(QStringLiteral("trash"), tr("Delete All Selected"), InterfaceColors::red(), this);
    connect(m_delete, &QPushButton::clicked, this, &MultiEdgeInspector::deleteSelected);
    layout->addWidget(m_delete);
    layout->addWidget(divider(this));

    layout->addWidget(tip(tr("Hold Shift and click edges to add them to selection"), this));
    // The header label is created empty; this first refresh gives it its count.
    refresh();
}

void MultiEdgeInspector::refresh()
{
    m_header->setText(tr("Multiple Edges (%1)").arg(m_vm->selectedEdgeIDs().size()));
}

void MultiEdgeInspector::applyToSelected()
{
    // The selection is read at click time, so edges added since the form was built are included.
    // The colour is written as hex, with the two slider values as start and end widths.
    m_vm->applyEdgeLook(
        m_vm->selectedEdgeIDs().toList(), Color::toHex(m_color->color()), m_start->value(), m_end->value());
}

void MultiEdgeInspector::deleteSelected()
{
    // Deletes whatever edges are selected at click time, passed as one list.
    m_vm->deleteEdges(m_vm->selectedEdgeIDs().toList());
}
