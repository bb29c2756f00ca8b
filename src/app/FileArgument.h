#pragma once

#include <QString>

#include <optional>

// A file named on the command line: a path, or a "file:" address such as desktops hand over
// (percent-encoded: "file:///home/me/My%20Plan.mindmap"). Only files of this computer are
// taken: an address of another computer ("file://otherhost/…") or of another kind ("sftp:",
// "https:") is refused with a message saying why.
namespace FileArgument {

// The local path the argument names, absolute (a relative path is joined to the working folder
// as it is written: ".." steps are left for the kernel), or nothing with *error saying why.
// An empty argument names nothing and stays empty. A file whose own name looks like an address
// ("notes:draft.mindmap") is taken as the file when it exists.
std::optional<QString> localPath(const QString &argument, QString *error);

} // namespace FileArgument
