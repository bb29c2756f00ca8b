#include "panels/AIChatPanelHost.h"

#include "panels/PanelStyle.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *makeAIChatPanel(MindMapViewModel &, QWidget *parent)
{
    // The chat itself arrives with the AI views; until then the tab says what will be there.
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    auto *label = new QLabel(QObject::tr("AI Chat"), panel);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(PanelStyle::caption());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, PanelStyle::secondary(p));
    label->setPalette(p);
    column->addStretch();
    column->addWidget(label);
    column->addStretch();
    return panel;
}
