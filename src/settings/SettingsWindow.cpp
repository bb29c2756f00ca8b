/*
 * Creates one SettingsBinder over services.settings, hands it to each of the four tabs, and adds
 * the tabs with their icons to a fixed-size tab widget. refreshAll runs whenever the window is
 * shown or becomes active, so the controls reload values written elsewhere. The AI tab is also
 * kept in a member for the aiTab accessor.
 */
#include "settings/SettingsWindow.h"

#include "settings/AISettingsTab.h"
#include "settings/AppearanceSettingsTab.h"
#include "settings/GeneralSettingsTab.h"
#include "settings/InteractionSettingsTab.h"
#include "settings/SettingsBinder.h"
#include "settings/SettingsServices.h"
#include "widgets/AppIcons.h"
#include "widgets/SymbolIcon.h"

#include <QEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsWindow::SettingsWindow(const SettingsServices &services, QWidget *parent)
    : QWidget(parent)
    , m_binder(new SettingsBinder(*services.settings, this))
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("settingsWindow"));
    m_tabs->setDocumentMode(false);
    // The window's size follows from this fixed tab size plus the layout margins.
    m_tabs->setFixedSize(480, 500);
    m_tabs->setIconSize(QSize(16, 16));
    m_tabs->addTab(new GeneralSettingsTab(*m_binder, m_tabs),
        SymbolIcon::icon(QStringLiteral("gearshape"), QColor(), 0), tr("General"));
    m_tabs->addTab(new AppearanceSettingsTab(*m_binder, *services.themes, services.openWindow, m_tabs),
        SymbolIcon::icon(QStringLiteral("paintbrush"), QColor(), 0), tr("Appearance"));
    m_tabs->addTab(new InteractionSettingsTab(*m_binder, m_tabs),
        SymbolIcon::icon(QStringLiteral("hand.tap"), QColor(), 0), tr("Interaction"));
    // services.keys and services.themes are dereferenced, so they must not be null. shared() sets
    // both.
    m_aiTab = new AISettingsTab(*m_binder, *services.keys, m_tabs);
    m_tabs->addTab(m_aiTab, AppIcons::symbol(QStringLiteral("sparkles")), tr("AI"));

    auto *layout = new QVBoxLayout(this);
    // The style's left-margin metric is used on all four sides.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_tabs);
}

void SettingsWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only gaining activation triggers a refresh, not losing it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_binder->refreshAll();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every show also reloads the stored values, not only an activation change.
    m_binder->refreshAll();
}
