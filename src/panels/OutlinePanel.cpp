/*
 * Builds the outline panel as a column: a header with the title, a hairline, and a stack showing
 * either the tree view over the outline model or a centred "No topics yet" label. The stack
 * follows the editor's map, and each map change picks the page again, starting in the constructor.
 */
#include "panels/OutlinePanel.h"

#include "editor/MindMapViewModel.h"
#include "panels/OutlineModel.h"
#include "panels/OutlineTreeView.h"
#include "widgets/PanelStyle.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QWidget *makeHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    // Auto-fill with the Base role paints the header's own background instead of leaving it
    // transparent.
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 12, 8);
    auto *title = new QLabel(OutlinePanel::tr("Outline"), header);
    title->setFont(PanelStyle::headline());
    row->addWidget(title);
    row->addStretch();
    return header;
}

} // namespace

OutlinePanel::OutlinePanel(MindMapViewModel &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setMinimumWidth(180);
    m_model = new OutlineModel(editor, this);
    m_tree = new OutlineTreeView(*m_model, this);

    auto *empty = new QLabel(tr("No topics yet"), this);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(PanelStyle::caption());
    UiStyle::makeSecondary(empty);

    m_stack = new QStackedWidget(this);
    // The order of the pages matters: showsEmptyState and updateEmptyState take page 0 for the
    // tree and page 1 for the label.
    m_stack->addWidget(m_tree);
    m_stack->addWidget(empty);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(this));
    column->addWidget(UiStyle::hairline(this));
    column->addWidget(m_stack, 1);

    connect(&editor, &MindMapViewModel::mindMapChanged, this, &OutlinePanel::updateEmptyState);
    updateEmptyState();
}

bool OutlinePanel::showsEmptyState() const
{
    return m_stack->currentIndex() == 1;
}

void OutlinePanel::updateEmptyState()
{
    // Only a map without topics is empty; a map whose topics all sit in loops lists no rows
    // but is not.
    m_stack->setCurrentIndex(m_editor.mindMap().nodes.isEmpty() ? 1 : 0);
}
