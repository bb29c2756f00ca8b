#include "app/CommandLine.h"

#include "app/FileArgument.h"

#include <QCoreApplication>

CommandLine::CommandLine()
    : m_firstFrame(QStringLiteral("first-frame"),
        QStringLiteral("Quit once the window has painted its first frame (for measuring start-up)."))
    , m_screenshot(QStringLiteral("screenshot"),
          QStringLiteral("Save a PNG picture of the window to <png> once it has settled, then quit."),
          QStringLiteral("png"))
{
    m_parser.setApplicationDescription(QStringLiteral("A mind-mapping editor."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A map to open (.mindmap or .json), or an outline to import (.opml, .md, .mm); "
                       "a path or a file: address."),
        QStringLiteral("[file]"));
    m_parser.addOption(m_firstFrame);
    m_parser.addOption(m_screenshot);
}

void CommandLine::answerHelpOrVersion(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Arguments that don't parse here (Qt's own, such as -platform) are left to the
    // application's parser.
    if (!m_parser.parse(arguments)
        || !(m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("version"))))
        return;
    const QCoreApplication core(argc, argv); // the usage line names the program as it was started
    m_parser.process(core);
}

std::optional<CorvantaApp::LaunchOptions> CommandLine::process(const QCoreApplication &application, QString *error)
{
    m_parser.process(application);
    CorvantaApp::LaunchOptions options;
    const std::optional<QString> file = FileArgument::localPath(m_parser.positionalArguments().value(0), error);
    const std::optional<QString> screenshot = FileArgument::localPath(m_parser.value(m_screenshot), error);
    if (!file || !screenshot)
        return std::nullopt;
    options.file = *file;
    options.screenshotFile = *screenshot;
    options.reportFirstFrame = m_parser.isSet(m_firstFrame);
    return options;
}
