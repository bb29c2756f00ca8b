#pragma once

#include <QByteArray>
#include <QString>

class QDir;

// Writing a whole file so that readers only ever see the old or the new content: the bytes go
// to a temporary file in the same folder, are flushed to the disk, and only then replace the
// target in one rename (AtomicFileWriter does it; write() is the form for bytes at hand). On
// Linux the temporary file has no name until that moment (O_TMPFILE), so a crash while writing
// leaves nothing behind; only a crash in the instant between naming it and the rename can leave
// one, under a short name of its own (".corvanta-save-<hash of the name>-XXXXXX") that the next
// write of the same file removes.
namespace AtomicFile {

// Replaces (or creates) the file at path with bytes; links at path are followed as the kernel
// follows them to the file at the end of the chain, so every link stays and the file replaced
// is the one a read of path reaches. An existing file keeps its permissions. On failure the old
// file stays whole and *error says why, naming the path.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The start of every name a crashed write of targetName can leave beside it.
QString leftoverPrefix(const QString &targetName);
// Whether name is the name a crashed write of target can leave beside it.
bool isLeftoverOf(const QString &name, const QString &targetName);
// A new name, of that form, for the temporary file of a write of targetName.
QString leftoverName(const QString &targetName);
// Removes what crashed writes of targetName left in folder.
void removeLeftovers(const QDir &folder, const QString &targetName);

} // namespace AtomicFile
