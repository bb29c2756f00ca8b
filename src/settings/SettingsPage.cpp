/*
 * The page's content widget holds a vertical layout that ends in a stretch. addSection inserts
 * each new group box just before that stretch, so sections stack from the top and any spare height
 * collects below them. section finds a box again by its title among the content widget's direct
 * children.
 */
#include "settings/SettingsPage.h"

#include "widgets/ScrollWheelGuard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(this);
    m_sections = new QVBoxLayout(content);
    // The stretch must stay the last item, because addSection inserts at count() - 1.
    m_sections->addStretch(1);
    setWidget(content);
    ScrollWheelGuard::install(this);
}

QFormLayout *SettingsPage::addSection(const QString &title)
{
    auto *box = new QGroupBox(title, widget());
    box->setObjectName(title);
    auto *form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // For example, with two sections the layout holds 3 items, so the new box goes in at index 2,
    // ahead of the stretch.
    m_sections->insertWidget(m_sections->count() - 1, box);
    return form;
}

QGroupBox *SettingsPage::section(const QString &title) const
{
    // Only direct children are searched, and the first box whose title matches is returned.
    for (QGroupBox *box : widget()->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        if (box->title() == title)
            return box;
    return nullptr;
}
