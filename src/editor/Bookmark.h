#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// A file bookmark that outlives the session: the data holds the file's absolute path.
// Resolving gives the path back and says whether the file still exists. Scoped access
// needs nothing on this platform, so starting and stopping it do nothing.
namespace Bookmark {

struct Resolved
{
    QString path;
    bool exists = false;

    friend bool operator==(const Resolved &, const Resolved &) = default;
};

// A bookmark of a local file URL with an absolute path; error names the reason otherwise.
std::optional<QByteArray> create(const QUrl &url, QString *error = nullptr);
// The file a bookmark names, or nothing when the data holds no absolute path.
std::optional<Resolved> resolve(const QByteArray &data);

bool startAccessing(const QUrl &url);
void stopAccessing(const QUrl &url);

} // namespace Bookmark
