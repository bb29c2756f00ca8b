#pragma once

#include <QString>

#include <optional>

// Paths resolved the way the kernel resolves them: each link is read and followed where it
// stands, and ".." steps out of the folder a link led to. Text cleaning (QDir::cleanPath,
// QFileInfo::symLinkTarget, QFileInfo::absoluteFilePath) drops "x/.." as words and so can name
// another file than the one the kernel reaches when x is a link: a map unpacked from an archive
// must be saved to the very file it was read from.
namespace PathResolution {

// The canonical path of what is at path (links followed), or nothing when nothing is there;
// *errorNumber (when given) then holds the reason as an errno value.
std::optional<QString> canonical(const QString &path, int *errorNumber = nullptr);

// The file a write to path creates or replaces: the canonical path of what is there, or, when
// nothing is (a new name, or a chain of links ending at a missing file), the missing name
// joined to the canonical path of the folder that holds it. Fails (with an errno value in
// *errorNumber) when that folder is missing or links loop.
std::optional<QString> writeTarget(const QString &path, int *errorNumber = nullptr);

} // namespace PathResolution
