#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs secret-tool with the arguments in the private session; its standard output. The tests
// store and look up keys with it as a user would, apart from the program's own store.
inline QByteArray secretTool(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("secret-tool"), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}
