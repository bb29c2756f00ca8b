#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a whole file that outside input names: only a regular file (a link is followed) and
// never more than a bound, so a named pipe, a device or an endless file can neither hang the
// application nor fill its memory. The file is judged by what was opened, never by a look at the
// path before: whoever may rename entries in the folder can't slip a pipe in between.
namespace BoundedFile {

// What reading a file gave: its bytes, or why there are none.
struct Reading
{
    enum class Failure { none, unreadable, notRegular, tooLarge };
    Failure failure = Failure::none;
    QByteArray bytes;
    QString systemError; // the system's words, when unreadable
};

// Opens path without waiting (a pipe or a device opens at once), refuses what it opened unless
// it is a regular file, and reads that, never more than maxBytes (checked while reading, since a
// file may grow or report no size).
Reading readRegular(const QString &path, qint64 maxBytes);

// The file's bytes, or nothing with *error naming the path: when nothing can be read there, when
// it is no regular file, or when it holds more than maxBytes. Messages name the file shownAs
// (path when empty): the name the user gave, when path is where its links lead.
std::optional<QByteArray> read(
    const QString &path, qint64 maxBytes, QString *error = nullptr, const QString &shownAs = QString());

} // namespace BoundedFile
