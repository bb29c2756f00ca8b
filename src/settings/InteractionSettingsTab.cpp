/*
 * Builds the Interaction tab: two editing toggles bound through the settings binder, and a table
 * of shortcuts read from ShortcutReference. The table binds to no setting; it is built once with
 * the tab and never refreshed.
 */
#include "settings/InteractionSettingsTab.h"

#include "settings/SettingsBinder.h"
#include "settings/ShortcutReference.h"
#include "widgets/UiStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

// The read-only table of keys and what they do, in a small monospaced font.
QWidget *shortcutTable(QWidget *parent)
{
    auto *table = new QWidget(parent);
    table->setObjectName(QStringLiteral("shortcutsReference"));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    // The key column is at least 120 pixels wide, and the description column takes any width left
    // over. With no horizontal spacing, that minimum width is the only gap between the two.
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnStretch(1, 1);
    const QFont font = UiStyle::monospacedOfSize(11);
    int row = 0;
    // One grid row per entry, in the order rows() gives them; only the keys are dimmed.
    for (const ShortcutReference::Row &entry : ShortcutReference::rows()) {
        auto *keys = new QLabel(entry.keys, table);
        keys->setFont(font);
        UiStyle::makeSecondary(keys);
        auto *description = new QLabel(entry.description, table);
        description->setFont(font);
        grid->addWidget(keys, row, 0, Qt::AlignLeft);
        grid->addWidget(description, row, 1, Qt::AlignLeft);
        ++row;
    }
    return table;
}

} // namespace

InteractionSettingsTab::InteractionSettingsTab(SettingsBinder &binder, QWidget *parent)
    : SettingsPage(parent)
{
    QFormLayout *editing = addSection(tr("Editing"));
    editing->addRow(binder.toggle(tr("Double-click to edit node titles"), QStringLiteral("editOnDoubleClick"), this));
    editing->addRow(binder.toggle(tr("Tab key creates child node"), QStringLiteral("createChildOnTab"), this));

    QFormLayout *shortcuts = addSection(tr("Shortcuts Reference"));
    // The table goes in as a full-width row with no label.
    shortcuts->addRow(shortcutTable(this));
}
