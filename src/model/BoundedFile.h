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
// file may grow or report no size).
std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString *error = nullptr);

} // namespace BoundedFile
