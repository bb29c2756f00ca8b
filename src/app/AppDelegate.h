#pragma once

#include <QObject>

#include <functional>

class CloseMinimizer;
class MinimizeKeyFilter;
class QWidget;
class SettingsStore;

// The application's behaviour around its windows: the stored appearance at launch, Ctrl+W
// minimising the active window, closing an adopted window minimising it, and the one quit
// path (File ▸ Quit, SIGTERM, SIGINT), which posts "autoSaveBeforeQuit" synchronously
// before the process ends. The application stays alive with no window open.
class AppDelegate : public QObject
{
    Q_OBJECT

public:
    explicit AppDelegate(SettingsStore &settings, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Appearance, the Ctrl+W filter, and adoption of the windows open now.
    void finishLaunching();
    // From now on closing window minimises it.
    void adoptWindow(QWidget *window);

    // Posts "autoSaveBeforeQuit"; then, when asked interactively (File ▸ Quit), lets the quit
    // guard keep the application running; then ends the event loop with status (0 unless a
    // task given on the command line failed).
    void requestQuit(bool interactive, int status = 0);
    // Asked after the save of an interactive quit; false cancels the quit.
    void setQuitGuard(std::function<bool()> guard) { m_quitGuard = std::move(guard); }
    // How the event loop is ended (tests record it instead).
    void setExit(std::function<void(int)> exit) { m_exit = std::move(exit); }

private:
    SettingsStore &m_settings;
    MinimizeKeyFilter *m_keyFilter = nullptr;
    CloseMinimizer *m_closeMinimizer;
    std::function<bool()> m_quitGuard;
    std::function<void(int)> m_exit;
    bool m_quitting = false;
};
