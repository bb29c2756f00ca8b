#pragma once

#include "editor/MindMapViewModel.h"

#include <QWidget>

class QButtonGroup;
class QToolButton;

// A segmented control of the focus lenses ("None", "Priority", "Progress", "Depth"); choosing
// a segment sets the editor's lens at once (not part of the map, no undo step).
class FocusLensPicker : public QWidget
{
    Q_OBJECT

public:
    explicit FocusLensPicker(MindMapViewModel *vm, QWidget *parent = nullptr);

    // Shows the editor's current lens.
    void refresh();
    QToolButton *segment(MindMapViewModel::FocusLens lens) const;

private:
    MindMapViewModel *m_vm;
    QButtonGroup *m_group;
};
