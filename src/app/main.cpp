// Corvanta: a mind-mapping editor.

#include "app/CorvantaApp.h"
#include "app/DesktopRecentDocuments.h"
#include "app/RecentFiles.h"
#include "model/SettingsStore.h"
#include "widgets/AppIcons.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvanta"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANTA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.corvanta.Corvanta"));
    QApplication::setWindowIcon(AppIcons::application());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A mind-mapping editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A map to open (.mindmap or .json), or an outline to import (.opml, .md, .mm)."),
        QStringLiteral("[file]"));
    const QCommandLineOption firstFrame(QStringLiteral("first-frame"),
        QStringLiteral("Quit once the window has painted its first frame (for measuring start-up)."));
    parser.addOption(firstFrame);
    parser.process(app);

    // The files Corvanta opens and saves show among the desktop's recent documents too.
    const DesktopRecentDocuments desktopRecents(DesktopRecentDocuments::userListPath());
    RecentFiles::shared().setDesktopList(&desktopRecents);

    CorvantaApp corvanta(SettingsStore::defaultStore());
    CorvantaApp::LaunchOptions options;
    if (!parser.positionalArguments().isEmpty())
        options.file = parser.positionalArguments().constFirst();
    options.reportFirstFrame = parser.isSet(firstFrame);
    corvanta.launch(options);
    return app.exec();
}
