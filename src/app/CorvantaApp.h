#pragma once

#include <QObject>
#include <QString>

class AppDelegate;
class DocumentState;
class MainWindow;
class QuitSignalWatcher;
class SettingsStore;

// The application: one document for the whole process (starting as the default new map),
// the application's behaviour (AppDelegate), and the one main window bound to the document.
class CorvantaApp : public QObject
{
    Q_OBJECT

public:
    struct LaunchOptions
    {
        // Opened (or, for an outline, imported) at launch instead of reopening the last document:
        // an absolute path, taken as written (links and ".." are the kernel's to resolve).
        QString file;
        bool reportFirstFrame = false; // print "Corvanta: first frame" and quit after the first paint
        QString screenshotFile; // a PNG picture of the window, saved once it has settled; then quit
    };

    // Creates the delegate and the document, then moves keys kept in the old settings to the
    // keyring. Needs a running QApplication.
    explicit CorvantaApp(SettingsStore &settings, QObject *parent = nullptr);
    ~CorvantaApp() override;

    // Builds and shows the main window, opens the given file (or reopens the last document
    // once the window shows), then finishes launching: appearance, Ctrl+W, close to minimise,
    // and the quit path for File ▸ Quit, SIGTERM and SIGINT.
    void launch(const LaunchOptions &options);

    DocumentState *document() const { return m_document; }
    AppDelegate *delegate() const { return m_delegate; }
    MainWindow *mainWindow() const { return m_window; }

private:
    void saveScreenshot(const QString &path);

    SettingsStore &m_settings;
    AppDelegate *m_delegate;
    DocumentState *m_document;
    MainWindow *m_window = nullptr;
    QuitSignalWatcher *m_signals;
};
