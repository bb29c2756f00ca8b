/*
 * Builds one exclusive segment per focus lens and keeps them in step with the editor. A click
 * writes the chosen lens straight to the editor, and refresh reads the editor's lens back into the
 * checked segment.
 */
#include "inspector/FocusLensPicker.h"

#include "inspector/InspectorStyle.h"
#include "widgets/SegmentButton.h"
#include "widgets/UiStyle.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

FocusLensPicker::FocusLensPicker(MindMapViewModel *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_group(new QButtonGroup(this))
{
    using Lens = MindMapViewModel::FocusLens;
    auto *layout = UiStyle::row(0);
    setLayout(layout);
    m_group->setExclusive(true);
    const auto lenses = enumCases<Lens>();
    for (std::size_t i = 0; i < lenses.size(); ++i) {
        auto *segment = new SegmentButton(tr(EnumTexts<Lens>::cases[i].second), this);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button id is the lens's integer value; idClicked, refresh and segment all rely on it
        // to map buttons back to lenses.
        m_group->addButton(segment, int(lenses[i]));
        layout->addWidget(segment);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { m_vm->setActiveLens(Lens(id)); });
    refresh();
}

void FocusLensPicker::refresh()
{
    // The group's signals are blocked while the checked segment is set from the editor's state, so
    // showing the lens emits nothing from the group.
    const QSignalBlocker block(m_group);
    // button returns null for an id with no segment, and the checked segment is then left as it
    // is.
    if (QAbstractButton *b = m_group->button(int(m_vm->activeLens())))
        b->setChecked(true);
}

QToolButton *FocusLensPicker::segment(MindMapViewModel::FocusLens lens) const
{
    return qobject_cast<QToolButton *>(m_group->button(int(lens)));
}
