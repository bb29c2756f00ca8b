#pragma once

#include "app/CorvantaApp.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

class QCoreApplication;

// The program's command line: its options, the answers to --help and --version, and the
// launch options the rest asks for.
class CommandLine
{
public:
    CommandLine();

    // When the arguments ask for --help, --help-all or --version, or hold an option the program
    // doesn't know, prints the answer (or the option's error) and ends the program, as the
    // application's parser would; returns otherwise. Needs no window system, so it runs before
    // the application connects to a display. Qt's own options are left to the application. Also notes the arguments
    // that are no text, for process() to refuse as file names.
    void answerWithoutDisplay(int &argc, char **argv);
    // Parses the application's arguments as Qt's parser does (printing its errors, help and
    // version, and ending the program for them), then gives the launch options; nothing, with
    // *error saying why, when a file argument names no file on this computer.
    std::optional<CorvantaApp::LaunchOptions> process(const QCoreApplication &application, QString *error);

private:
    // Whether the file argument came from one of the arguments that are no text.
    bool isUndecodable(const QString &argument) const;

    QCommandLineParser m_parser;
    QCommandLineOption m_firstFrame;
    QCommandLineOption m_screenshot;
    // Arguments whose bytes are no text (not UTF-8), as Qt reads them: with U+FFFD in place of
    // those bytes, they would name another file.
    QStringList m_undecodable;
};
