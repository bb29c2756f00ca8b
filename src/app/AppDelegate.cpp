#include "app/AppDelegate.h"

#include "app/CloseMinimizer.h"
#include "app/MinimizeKeyFilter.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "widgets/Appearance.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

AppDelegate::AppDelegate(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_closeMinimizer(new CloseMinimizer(this))
    , m_exit([](int code) { QCoreApplication::exit(code); })
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Should anything end the application past requestQuit, the document is still saved.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!m_quitting) {
            m_quitting = true;
            CommandCenter::shared().post(CommandNames::autoSaveBeforeQuit);
        }
    });
}

AppDelegate::~AppDelegate()
{
    if (m_keyFilter)
        qApp->removeEventFilter(m_keyFilter);
}

void AppDelegate::finishLaunching()
{
    Appearance::applyStored(m_settings);
    if (!m_keyFilter) {
        m_keyFilter = new MinimizeKeyFilter(this);
        qApp->installEventFilter(m_keyFilter);
    }
    // The windows open now are adopted at once: on a desktop without a dock, a main window
    // that really closed could not be brought back. Sheets and alerts keep their own closing.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !qobject_cast<QDialog *>(window))
            adoptWindow(window);
}

void AppDelegate::adoptWindow(QWidget *window)
{
    m_closeMinimizer->adopt(window);
}

void AppDelegate::requestQuit(bool interactive)
{
    if (m_quitting)
        return;
    CommandCenter::shared().post(CommandNames::autoSaveBeforeQuit);
    if (interactive && m_quitGuard && !m_quitGuard())
        return;
    m_quitting = true;
    m_closeMinimizer->setQuitting(true);
    m_exit(0);
}
