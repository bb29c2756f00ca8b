#include "app/CorvantaApp.h"

#include "ai/KeychainStore.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/DocumentFlows.h"
#include "app/DocumentState.h"
#include "app/KeyMigration.h"
#include "app/MainWindow.h"
#include "app/QuitSignalWatcher.h"
#include "app/WindowPicture.h"
#include "interchange/QtPoolThreads.h"
#include "model/SettingsStore.h"
#include "settings/SettingsServices.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

int quitStatus = 0;

// Qt shuts its pool down as the application's very last part and waits for every thread the
// pool counts, also one the system refused it, for ever: the process ends there instead, with
// the status it quit with, everything else done.
void endWithoutWaitingForALostThread()
{
    std::fflush(nullptr);
    std::_Exit(quitStatus);
}

} // namespace

CorvantaApp::CorvantaApp(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_delegate(new AppDelegate(settings, this))
    , m_document(new DocumentState(MindMapDocument(MindMap()), this))
    , m_signals(new QuitSignalWatcher(this))
{
    // From the first moment: a session that ends while the application starts still ends it,
    // through the quit path once the event loop runs (QuitSignalWatcher).
    m_delegate->setExit([](int status) {
        quitStatus = status;
        QCoreApplication::exit(status);
    });
    connect(m_signals, &QuitSignalWatcher::quitSignalled, m_delegate, [this] { m_delegate->requestQuit(false); });
    // Qt's painter and its scaling and conversion of large images share their work out to Qt's
    // shared pool and wait for it, and the pool loses work it gives a thread the system refuses
    // to start (under an address-space or thread limit), so that the painting, a picture's
    // decode and quitting would wait for ever. The pool's threads start now, while there is room,
    // and stay, and it never starts another; under a limit of threads they leave room for the
    // window's own (its D-Bus connection first).
    QtPoolThreads::startAll();
    KeyMigration::migrateFromSettings(settings);
    SettingsServices::setKeyStore(&KeychainStore::shared());
    SettingsServices::setWindowOpener([](const QString &id) { AppWindows::shared().open(id); });
}

CorvantaApp::~CorvantaApp()
{
    delete m_window;
    if (QtPoolThreads::lostAThread()) {
        m_settings.sync();
        qAddPostRoutine(endWithoutWaitingForALostThread);
    }
}

namespace {

// The window's own start-up steps (centring the first topic, fitting an opened map and its
// animation) end within half a second of the first frame; the screenshot waits for them.
constexpr int screenshotSettleMs = 1000;

// A map document is opened; an outline of another program (OPML, Markdown, FreeMind) is
// imported as a new document.
void openGivenFile(DocumentFlows *flows, const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("opml") || extension == QLatin1String("md") || extension == QLatin1String("mm"))
        flows->importFile(path);
    else
        flows->openDocumentAt(QUrl::fromLocalFile(path));
}

} // namespace

void CorvantaApp::launch(const LaunchOptions &options)
{
    m_window = new MainWindow(m_document, m_settings);
    AppWindows::shared().setMainWindow(m_window);
    DocumentFlows *flows = m_window->flows();
    if (!options.file.isEmpty())
        openGivenFile(flows, options.file);
    else
        connect(m_window, &MainWindow::firstShown, flows, &DocumentFlows::loadLastDocument);

    // Unsaved work that the user saves under a new name from the question ends the application then.
    m_delegate->setQuitGuard([this, flows] { return flows->mayQuit([this] { m_delegate->requestQuit(true); }); });
    connect(m_window, &MainWindow::quitRequested, m_delegate, [this] { m_delegate->requestQuit(true); });
    if (options.reportFirstFrame) {
        connect(m_window, &MainWindow::firstFramePainted, m_delegate, [this] {
            qInfo().noquote() << QStringLiteral("Corvanta: first frame painted");
            m_delegate->requestQuit(false);
        });
    }

    if (!options.screenshotFile.isEmpty()) {
        connect(m_window, &MainWindow::firstFramePainted, this, [this, path = options.screenshotFile] {
            QTimer::singleShot(screenshotSettleMs, this, [this, path] { saveScreenshot(path); });
        });
    }

    connect(m_window, &MainWindow::firstFramePainted, m_signals, &QuitSignalWatcher::startUpEnded);
    m_window->show();
    m_delegate->finishLaunching();
}

void CorvantaApp::saveScreenshot(const QString &path)
{
    QString error;
    if (!WindowPicture::save(m_window, path, &error)) {
        qCritical().noquote() << QStringLiteral("Corvanta: could not save the screenshot %1: %2").arg(path, error);
        m_delegate->requestQuit(false, 1);
        return;
    }
    qInfo().noquote() << QStringLiteral("Corvanta: screenshot saved to %1").arg(path);
    m_delegate->requestQuit(false);
}
