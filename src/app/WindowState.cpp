/*
 * Holds the main window's view properties. The constructor takes their first values from the
 * settings store. Only the sidebar and inspector setters write back to settings. Each setter
 * stores its value and emits its signal unconditionally.
 */
#include "app/WindowState.h"

#include "model/SettingsStore.h"
#include "model/ViewPreferences.h"

namespace {

// Keys in the settings store.
const QString showSidebarKey = QStringLiteral("showSidebar");
const QString showInspectorKey = QStringLiteral("showInspector");
const QString onboardingShownKey = QStringLiteral("onboardingShown");

} // namespace

// For example, with sidebarDefaultOpen off and "showSidebar" stored as true, the window starts
// without the sidebar and the stored true is kept.
WindowState::WindowState(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    // With "Open sidebar on launch" off the window starts without it; the stored switch stays as
    // it was left, for when the setting is on again.
    , m_showSidebar(ViewPreferences::sidebarDefaultOpen(settings) && settings.value(showSidebarKey, true).toBool())
    , m_showInspector(settings.value(showInspectorKey, true).toBool())
    , m_sidebarTab(SidebarTabs::fromRawValue(ViewPreferences::sidebarDefaultTab(settings)).value_or(SidebarTab::aiChat))
    , m_showOnboarding(!settings.value(onboardingShownKey, false).toBool())
    , m_exportProgressMessage(QStringLiteral("Exporting\u2026"))
{
}

void WindowState::setShowSidebar(bool show)
{
    // Written even while sidebarDefaultOpen is off, so the user's choice is kept for later
    // launches.
    m_showSidebar = show;
    m_settings.setValue(showSidebarKey, show);
    emit showSidebarChanged();
}

void WindowState::setShowInspector(bool show)
{
    m_showInspector = show;
    m_settings.setValue(showInspectorKey, show);
    emit showInspectorChanged();
}

void WindowState::setSidebarTab(SidebarTab tab)
{
    m_sidebarTab = tab;
    // Kept only in memory, so a new window starts again from sidebarDefaultTab.
    emit sidebarTabChanged();
}

void WindowState::setShowCommandPalette(bool show)
{
    m_showCommandPalette = show;
    emit showCommandPaletteChanged();
}

void WindowState::setShowOnboarding(bool show)
{
    m_showOnboarding = show;
    // Does not store "onboardingShown"; that key is only read in the constructor.
    emit showOnboardingChanged();
}

void WindowState::setTextFieldFocused(bool focused)
{
    m_isTextFieldFocused = focused;
    emit isTextFieldFocusedChanged();
}

void WindowState::setShowError(bool show)
{
    m_showError = show;
    emit showErrorChanged();
}

void WindowState::setErrorMessage(const QString &message)
{
    m_errorMessage = message;
    emit errorMessageChanged();
}

void WindowState::reportError(const QString &message)
{
    // The message goes first, so a view reacting to showErrorChanged already reads the new text.
    setErrorMessage(message);
    setShowError(true);
}

void WindowState::setExporting(bool exporting)
{
    m_isExporting = exporting;
    emit isExportingChanged();
}

void WindowState::setExportProgressMessage(const QString &message)
{
    m_exportProgressMessage = message;
    emit exportProgressMessageChanged();
}

void WindowState::setExportProgress(double fraction)
{
    // Not clamped; the initial -1 is the "not known" value.
    m_exportProgress = fraction;
    emit exportProgressChanged();
}

void WindowState::setExportCancellable(bool cancellable)
{
    m_exportCancellable = cancellable;
    emit exportCancellableChanged();
}
