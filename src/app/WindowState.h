#pragma once

#include "panels/SidebarTab.h"

#include <QObject>
#include <QString>

class SettingsStore;

// The main window's own state (beside the editor state): which columns, overlays and sheets
// show, the error alert and the export card. Hosted views bind to it: the sidebar writes
// sidebarTab, the inspector isTextFieldFocused, the palette showCommandPalette and the
// onboarding sheet showOnboarding. Every assignment notifies, also with an equal value.
class WindowState : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool showSidebar READ showSidebar WRITE setShowSidebar NOTIFY showSidebarChanged)
    Q_PROPERTY(bool showInspector READ showInspector WRITE setShowInspector NOTIFY showInspectorChanged)
    Q_PROPERTY(SidebarTab sidebarTab READ sidebarTab WRITE setSidebarTab NOTIFY sidebarTabChanged)
    Q_PROPERTY(
        bool showCommandPalette READ showCommandPalette WRITE setShowCommandPalette NOTIFY showCommandPaletteChanged)
    Q_PROPERTY(bool showOnboarding READ showOnboarding WRITE setShowOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(
        bool isTextFieldFocused READ isTextFieldFocused WRITE setTextFieldFocused NOTIFY isTextFieldFocusedChanged)
    Q_PROPERTY(bool showError READ showError WRITE setShowError NOTIFY showErrorChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isExporting READ isExporting WRITE setExporting NOTIFY isExportingChanged)
    Q_PROPERTY(QString exportProgressMessage READ exportProgressMessage WRITE setExportProgressMessage NOTIFY
            exportProgressMessageChanged)

public:
    // Reads the stored column switches and "onboardingShown" from settings, which it keeps
    // (not owned) to write the column switches back at once.
    explicit WindowState(SettingsStore &settings, QObject *parent = nullptr);

    // Stored under "showSidebar" and "showInspector" (true when absent). The sidebar starts
    // closed while "sidebarDefaultOpen" is off.
    bool showSidebar() const { return m_showSidebar; }
    void setShowSidebar(bool show);
    bool showInspector() const { return m_showInspector; }
    void setShowInspector(bool show);

    // Starts on the "sidebarDefaultTab" tab with every new window (the chat tab while that names
    // none); never stored.
    SidebarTab sidebarTab() const { return m_sidebarTab; }
    void setSidebarTab(SidebarTab tab);

    bool showCommandPalette() const { return m_showCommandPalette; }
    void setShowCommandPalette(bool show);

    // True at creation unless "onboardingShown" is stored as true.
    bool showOnboarding() const { return m_showOnboarding; }
    void setShowOnboarding(bool show);

    // Written by the inspector while one of its text fields has the keyboard focus.
    bool isTextFieldFocused() const { return m_isTextFieldFocused; }
    void setTextFieldFocused(bool focused);

    // Offset of the toolbar's next free topic: grows by 40 per press, never reset.
    double newNodeOffset() const { return m_newNodeOffset; }
    void setNewNodeOffset(double offset) { m_newNodeOffset = offset; }

    // The "Error" alert: the file flows set the message, then showError.
    bool showError() const { return m_showError; }
    void setShowError(bool show);
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message);
    // Sets the message, then raises the alert.
    void reportError(const QString &message);

    // The export progress card and its text ("Exporting…" until an export sets its own).
    bool isExporting() const { return m_isExporting; }
    void setExporting(bool exporting);
    QString exportProgressMessage() const { return m_exportProgressMessage; }
    void setExportProgressMessage(const QString &message);
    // How far the export is, from 0 to 1; below 0 while that is not known.
    double exportProgress() const { return m_exportProgress; }
    void setExportProgress(double fraction);
    // Whether the card offers "Cancel"; pressing it asks the export to stop.
    bool exportCancellable() const { return m_exportCancellable; }
    void setExportCancellable(bool cancellable);
    void requestExportCancel() { emit exportCancelRequested(); }

signals:
    void showSidebarChanged();
    void showInspectorChanged();
    void sidebarTabChanged();
    void showCommandPaletteChanged();
    void showOnboardingChanged();
    void isTextFieldFocusedChanged();
    void showErrorChanged();
    void errorMessageChanged();
    void isExportingChanged();
    void exportProgressMessageChanged();
    void exportProgressChanged();
    void exportCancellableChanged();
    void exportCancelRequested();

private:
    SettingsStore &m_settings;
    bool m_showSidebar = true;
    bool m_showInspector = true;
    SidebarTab m_sidebarTab = SidebarTab::aiChat;
    bool m_showCommandPalette = false;
    bool m_showOnboarding = true;
    bool m_isTextFieldFocused = false;
    double m_newNodeOffset = 0;
    bool m_showError = false;
    QString m_errorMessage;
    bool m_isExporting = false;
    QString m_exportProgressMessage;
    double m_exportProgress = -1;
    bool m_exportCancellable = false;
};
