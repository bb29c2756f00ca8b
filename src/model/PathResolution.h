#pragma once

#include <QString>

#include <optional>

// Paths resolved the way the kernel resolves them: each link is read and followed where it
// stands, and ".." steps out of the folder a link led to. Text cleaning (QDir::cleanPath,
// QFileInfo::symLinkTarget, QFileInfo::absoluteFilePath) drops "x/.." as words and so can name
// another file than the one the kernel reaches when x is a link: a map unpacked from an archive
// must be saved to the very file it was read from.
//
// As the kernel does (fs.protected_symlinks), a link in a sticky folder that everyone may write
// (/tmp) is followed only when it belongs to the user or to the folder's owner: anyone can put
// a link there, and following one planted by another user would read or replace the file it
// names with the user's rights. Resolving in user space must refuse it here, since the kernel
// only sees the path already resolved.
namespace PathResolution {

// Why a path could not be resolved.
struct Failure
{
    int errorNumber = 0; // as errno
    QString reason; // a sentence for the user (for a refused link, naming it)
};

// The canonical path of what is at path (links followed), or nothing when nothing is there or
// a link on the way may not be followed; *failure (when given) then says why.
std::optional<QString> canonical(const QString &path, Failure *failure = nullptr);

// The file a write to path creates or replaces: the canonical path of what is there, or, when
// nothing is (a new name, or a chain of links ending at a missing file), the missing name
// joined to the canonical path of the folder that holds it. Fails (with *failure) when that
// folder is missing, links loop, or a link on the way may not be followed.
std::optional<QString> writeTarget(const QString &path, Failure *failure = nullptr);

} // namespace PathResolution
