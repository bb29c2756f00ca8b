// Corvanta: a mind-mapping editor.

#include "app/CommandLine.h"
#include "app/CorvantaApp.h"
#include "app/DesktopRecentDocuments.h"
#include "app/RecentFiles.h"
#include "model/SettingsStore.h"
#include "widgets/AppIcons.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char **argv)
{
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANTA_VERSION));
    // The help, the version and a wrong option are answered before the application needs a display.
    CommandLine commandLine;
    commandLine.answerWithoutDisplay(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Corvanta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.corvanta.Corvanta"));
    QApplication::setWindowIcon(AppIcons::application());
    QString error;
    const std::optional<CorvantaApp::LaunchOptions> options = commandLine.process(app, &error);
    if (!options) {
        qCritical().noquote() << QStringLiteral("Corvanta: ") + error;
        return 1;
    }

    // The files Corvanta opens and saves show among the desktop's recent documents too.
    const DesktopRecentDocuments desktopRecents(DesktopRecentDocuments::userListPath());
    RecentFiles::shared().setDesktopList(&desktopRecents);

    CorvantaApp corvanta(SettingsStore::defaultStore());
    corvanta.launch(*options);
    return app.exec();
}
