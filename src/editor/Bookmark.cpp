/*
 * Stores a bookmark as the UTF-8 bytes of a cleaned absolute local path and reads it back the same
 * way; scoped access does nothing here.
 */
#include "editor/Bookmark.h"

#include <QDir>
#include <QFileInfo>

namespace Bookmark {

std::optional<QByteArray> create(const QUrl &url, QString *error)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        if (error)
            *error = QStringLiteral("Not a local file: %1").arg(url.toString());
        return std::nullopt;
    }
    return QDir::cleanPath(path).toUtf8();
}

std::optional<Resolved> resolve(const QByteArray &data)
{
    const QString path = QString::fromUtf8(data);
    // Empty, relative or NUL-holding data yields nothing, while a missing file still resolves,
    // with exists false.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return std::nullopt;
    return Resolved { path, QFileInfo::exists(path) };
}

bool startAccessing(const QUrl &)
{
    return true;
}

void stopAccessing(const QUrl &)
{
}

} // namespace Bookmark
