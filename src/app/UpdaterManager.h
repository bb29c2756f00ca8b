#pragma once

#include <QObject>
#include <QString>

class QAction;
class UpdateController;

// The update check of the application menu. An update controller exists only when the
// application has an identifier and the build names an update feed (the CMake setting
// CORVANTA_UPDATE_FEED_URL, empty by default); without one "Check for Updates…" stays visible
// and disabled.
class UpdaterManager : public QObject
{
    Q_OBJECT

public:
    // The one manager of the process: the application's desktop file name as its identifier
    // and the feed of the build.
    static UpdaterManager &shared();
    // The feed this build names ("" for none).
    static QString buildFeedUrl();

    UpdaterManager(
        const QString &applicationId, const QString &feedUrl, const QString &currentVersion, QObject *parent = nullptr);

    UpdateController *controller() const { return m_controller; }

    // Makes action the menu item: it checks for updates when chosen, and its enabled state is
    // worked out again each time a menu holding it opens.
    void attach(QAction *action);
    bool canCheckForUpdates() const;
    void checkForUpdates();

private:
    UpdateController *m_controller = nullptr;
};
