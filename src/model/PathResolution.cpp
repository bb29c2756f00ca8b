#include "model/PathResolution.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace PathResolution {

namespace {

// Links are followed this many times at most, as the kernel does (ELOOP past 40).
constexpr int maxLinkHops = 40;

std::optional<QByteArray> realPath(const QByteArray &path, int *errorNumber)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) {
        *errorNumber = errno;
        return std::nullopt;
    }
    QByteArray result(resolved);
    std::free(resolved);
    return result;
}

// The text of the link at path.
std::optional<QByteArray> linkText(const QByteArray &path, int *errorNumber)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), text.data(), size_t(text.size()));
    if (length < 0) {
        *errorNumber = errno;
        return std::nullopt;
    }
    text.truncate(length);
    return text;
}

std::optional<QString> failed(int errorNumber, int *out)
{
    if (out)
        *out = errorNumber;
    return std::nullopt;
}

} // namespace

std::optional<QString> canonical(const QString &path, int *errorNumber)
{
    int error = 0;
    if (path.isEmpty())
        return failed(ENOENT, errorNumber);
    const std::optional<QByteArray> resolved = realPath(QFile::encodeName(path), &error);
    if (!resolved)
        return failed(error, errorNumber);
    return QFile::decodeName(*resolved);
}

std::optional<QString> writeTarget(const QString &path, int *errorNumber)
{
    int error = 0;
    QByteArray current = QFile::encodeName(path);
    if (current.isEmpty())
        return failed(ENOENT, errorNumber);
    for (int hop = 0;; ++hop) {
        if (const std::optional<QByteArray> existing = realPath(current, &error))
            return QFile::decodeName(*existing);
        if (error != ENOENT)
            return failed(error, errorNumber);
        // Nothing there: a new name, or a link whose end is missing. Its folder is resolved
        // first; only then is the name (or the link's text) joined to it.
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folderPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray name = current.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return failed(EISDIR, errorNumber); // names a folder, never a file
        const std::optional<QByteArray> folder = realPath(folderPath, &error);
        if (!folder)
            return failed(error, errorNumber);
        const QByteArray folderSlash = folder->endsWith('/') ? *folder : *folder + '/';
        const QByteArray candidate = folderSlash + name;
        struct stat info = {};
        if (::lstat(candidate.constData(), &info) != 0)
            return errno == ENOENT ? std::optional<QString>(QFile::decodeName(candidate)) : failed(errno, errorNumber);
        if (!S_ISLNK(info.st_mode))
            return QFile::decodeName(candidate); // made meanwhile
        if (hop == maxLinkHops)
            return failed(ELOOP, errorNumber);
        const std::optional<QByteArray> text = linkText(candidate, &error);
        if (!text)
            return failed(error, errorNumber);
        current = text->startsWith('/') ? *text : folderSlash + *text;
    }
}

} // namespace PathResolution
