#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a whole file that outside input names: only a regular file (a link is followed) and
// never more than a bound, so a named pipe, a device or an endless file can neither hang the
// application nor fill its memory.
namespace BoundedFile {

// The file's bytes, or nothing with *error naming the path: when nothing can be read there, when
// it is no regular file, or when it holds more than maxBytes (checked while reading, since a
// file may grow or report no size). Messages name the file shownAs (path when empty): the name
// the user gave, when path is where its links lead.
std::optional<QByteArray> read(
    const QString &path, qint64 maxBytes, QString *error = nullptr, const QString &shownAs = QString());

} // namespace BoundedFile
