/*
 * Owns the optional update controller behind the menu's update item. shared() builds one instance
 * on first use, parented to the application. The constructor creates a controller only when given
 * an identifier and a feed URL that UpdateController::isAllowedFeed accepts. The other methods
 * forward to that controller or report it as unavailable.
 */
#include "app/UpdaterManager.h"

#include "app/UpdateController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QUrl>

#ifndef CORVANTA_UPDATE_FEED_URL
// Left empty, buildFeedUrl returns "" and the constructor creates no controller.
#define CORVANTA_UPDATE_FEED_URL ""
#endif

UpdaterManager &UpdaterManager::shared()
{
    // Built on the first call, so QApplication must already exist; it is deleted with the
    // application object.
    static UpdaterManager *instance = new UpdaterManager(
        QGuiApplication::desktopFileName(), buildFeedUrl(), QCoreApplication::applicationVersion(), qApp);
    return *instance;
}

QString UpdaterManager::buildFeedUrl()
{
    return QStringLiteral(CORVANTA_UPDATE_FEED_URL);
}

UpdaterManager::UpdaterManager(
    const QString &applicationId, const QString &feedUrl, const QString &currentVersion, QObject *parent)
    : QObject(parent)
{
    if (applicationId.isEmpty() || feedUrl.isEmpty())
        return;
    const QUrl feed(feedUrl, QUrl::StrictMode);
    if (UpdateController::isAllowedFeed(feed))
        m_controller = new UpdateController(feed, currentVersion, this);
}

bool UpdaterManager::canCheckForUpdates() const
{
    return m_controller && m_controller->canCheckForUpdates();
}

void UpdaterManager::checkForUpdates()
{
    if (m_controller)
        m_controller->checkForUpdates();
}

void UpdaterManager::attach(QAction *action)
{
    action->setEnabled(canCheckForUpdates());
    connect(action, &QAction::triggered, this, &UpdaterManager::checkForUpdates);
    // Only menus that already hold the action when attach runs get the refresh on aboutToShow.
    for (QObject *holder : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            connect(menu, &QMenu::aboutToShow, action, [this, action] { action->setEnabled(canCheckForUpdates()); });
}
