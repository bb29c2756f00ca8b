/*
 * Lays out the General tab's three sections, each row a widget the binder makes for one settings
 * key and keeps in step with it. The tab keeps no state of its own after it is built.
 */
#include "settings/GeneralSettingsTab.h"

#include "settings/SettingsBinder.h"
#include "settings/SettingsChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

GeneralSettingsTab::GeneralSettingsTab(SettingsBinder &binder, QWidget *parent)
    : SettingsPage(parent)
{
    QFormLayout *defaults = addSection(tr("Defaults"));
    defaults->addRow(
        tr("Default Layout"), binder.picker(QStringLiteral("defaultLayout"), SettingsChoices::layouts(), this));

    QFormLayout *sidebar = addSection(tr("Sidebar"));
    // A toggle carries its own label, so it fills the whole row with no label beside it.
    sidebar->addRow(binder.toggle(tr("Open sidebar on launch"), QStringLiteral("sidebarDefaultOpen"), this));
    sidebar->addRow(
        tr("Default tab"), binder.picker(QStringLiteral("sidebarDefaultTab"), SettingsChoices::sidebarTabs(), this));

    QFormLayout *exportSection = addSection(tr("Export"));
    exportSection->addRow(tr("Default Export Format"),
        binder.picker(QStringLiteral("defaultExportFormat"), SettingsChoices::exportFormats(), this));
}
