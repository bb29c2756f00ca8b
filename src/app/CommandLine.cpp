/*
 * Builds one option parser (help, version, a positional file, first-frame and screenshot) and uses
 * it in two passes. The first pass runs before any application object exists and only answers
 * help, version and parse errors. The second pass runs against the running application and turns
 * the arguments into launch options. The first pass also records raw arguments whose bytes don't
 * survive local 8-bit decoding, so the second can refuse those names.
 */
#include "app/CommandLine.h"

#include "app/FileArgument.h"
#include "app/QtOwnOptions.h"

#include <QApplication>
#include <QFile>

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

void CommandLine::answerWithoutDisplay(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        // Decoding and then re-encoding shows whether text was lost. An invalid UTF-8 byte becomes
        // U+FFFD, so the re-encoded bytes differ from argv[i] and the argument is noted.
        if (QFile::encodeName(arguments.last()) != QByteArray(argv[i]))
            m_undecodable << arguments.last();
    }
    // Qt's own options are removed so this parser doesn't report them as unknown.
    arguments = QtOwnOptions::removedFrom(arguments);
    const bool parsed = m_parser.parse(arguments);
    const auto asked = [this](const char *name) { return m_parser.isSet(QString::fromLatin1(name)); };
    // For ordinary arguments the function returns without creating any application object. The
    // real parse happens later in process().
    if (parsed && !asked("help") && !asked("help-all") && !asked("version"))
        return;
    if (parsed && asked("help-all")) {
        // The help with Qt's options lists those of the widgets' application object: one on the
        // platform that needs no display gives them.
        QByteArray option("-platform");
        QByteArray platform("offscreen");
        // A made-up argv with the usual null at the end; helpCount counts the three real entries
        // only.
        char *helpArguments[] = { argv[0], option.data(), platform.data(), nullptr };
        int helpCount = 3;
        const QApplication application(helpCount, helpArguments);
        // With help-all set, process() prints the help and ends the program, so it never goes past
        // this point.
        m_parser.process(arguments);
    }
    // The usage line and the errors name the program as it was started.
    const QCoreApplication core(argc, argv);
    // For help, version or a parse error, process() prints its answer and ends the program here.
    m_parser.process(arguments);
}

bool CommandLine::isUndecodable(const QString &argument) const
{
    // The argument itself, or the value of "--screenshot=<png>".
    if (argument.isEmpty() || !argument.contains(QChar::ReplacementCharacter))
        return false;
    for (const QString &undecodable : m_undecodable)
        if (undecodable == argument || undecodable.endsWith(QLatin1Char('=') + argument))
            return true;
    return false;
}

std::optional<CorvantaApp::LaunchOptions> CommandLine::process(const QCoreApplication &application, QString *error)
{
    m_parser.process(application);
    CorvantaApp::LaunchOptions options;
    const QString fileArgument = m_parser.positionalArguments().value(0);
    const QString screenshotArgument = m_parser.value(m_screenshot);
    // Both arguments are checked before any is turned into a path, so a lossy name is refused
    // rather than opened as another file.
    for (const QString &argument : { fileArgument, screenshotArgument }) {
        if (!isUndecodable(argument))
            continue;
        *error = QStringLiteral("cannot open \"%1\": the file's name is not UTF-8 text, which Corvanta can't open.")
                     .arg(argument);
        return std::nullopt;
    }
    const std::optional<QString> file = FileArgument::localPath(fileArgument, error);
    const std::optional<QString> screenshot = FileArgument::localPath(screenshotArgument, error);
    // If either conversion gives nothing, the result is nothing, and *error keeps whatever
    // localPath wrote.
    if (!file || !screenshot)
        return std::nullopt;
    options.file = *file;
    options.screenshotFile = *screenshot;
    options.reportFirstFrame = m_parser.isSet(m_firstFrame);
    return options;
}
