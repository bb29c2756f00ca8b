#pragma once

#include <QWidget>

class AISettingsTab;
class QTabWidget;
class SettingsBinder;
struct SettingsServices;

// The content of the settings window: the General, Appearance, Interaction and AI tabs, every
// control writing its setting the moment it changes (there is no OK or Apply). Stored values
// are read again whenever the window becomes active, so a change made elsewhere shows.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    // The API keys are read from services.keys once, now.
    explicit SettingsWindow(const SettingsServices &services, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    AISettingsTab *aiTab() const { return m_aiTab; }
    SettingsBinder *binder() const { return m_binder; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    SettingsBinder *m_binder;
    QTabWidget *m_tabs;
    AISettingsTab *m_aiTab;
};
