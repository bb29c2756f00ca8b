#pragma once

#include <QByteArray>
#include <QString>

// Writing a whole file so that readers only ever see the old or the new content: the bytes go
// to a temporary file beside the target, which replaces the target only once it is complete.
namespace AtomicFile {

// Replaces (or creates) the file at path with bytes. On failure the old file stays whole and
// *error says why, naming the path.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace AtomicFile
