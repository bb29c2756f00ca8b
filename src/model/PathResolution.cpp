#include "model/PathResolution.h"

#include <QByteArrayList>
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

enum class Last { mustExist, mayBeMissing };

std::optional<QByteArray> failed(int errorNumber, Failure *out)
{
    if (out) {
        out->errorNumber = errorNumber;
        out->reason = qt_error_string(errorNumber);
    }
    return std::nullopt;
}

std::optional<QByteArray> refused(const QByteArray &link, Failure *out)
{
    if (out) {
        out->errorNumber = EACCES;
        out->reason = QStringLiteral("\"%1\" is a link another user made in a shared folder (anyone may add files "
                                     "there), so it is not followed.")
                          .arg(QFile::decodeName(link));
    }
    return std::nullopt;
}

// The steps of a path; one ending in "/" names a folder, which a last "." keeps in mind.
QByteArrayList steps(const QByteArray &path)
{
    QByteArrayList result = path.split('/');
    result.removeAll(QByteArray());
    if (path.endsWith('/'))
        result.append(QByteArrayLiteral("."));
    return result;
}

// Whether the kernel refuses to follow a link (described by link) found in folder: in a sticky
// folder everyone may write to, only the user's own links and those of the folder's owner.
bool guarded(const struct stat &folder, const struct stat &link)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

// The text of the link at path.
std::optional<QByteArray> linkText(const QByteArray &path, Failure *failure)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), text.data(), size_t(text.size()));
    if (length < 0)
        return failed(errno, failure);
    text.truncate(length);
    return text;
}

// Walks path step by step as the kernel does. With Last::mayBeMissing, a missing last step (a
// new name, or the missing end of a chain of links) is joined to the folder reached.
std::optional<QByteArray> resolve(const QByteArray &path, Last last, Failure *failure)
{
    if (path.isEmpty())
        return failed(ENOENT, failure);
    QByteArray reached; // the canonical folder walked to so far; "" is the root
    if (!path.startsWith('/')) {
        char *folder = ::getcwd(nullptr, 0);
        if (!folder)
            return failed(errno, failure);
        reached = folder;
        std::free(folder);
        if (reached == "/")
            reached.clear();
    }
    QByteArrayList pending = steps(path);
    int hops = 0;
    while (!pending.isEmpty()) {
        const QByteArray step = pending.takeFirst();
        if (step == ".")
            continue;
        if (step == "..") {
            reached.truncate(std::max<qsizetype>(0, reached.lastIndexOf('/')));
            continue;
        }
        const QByteArray candidate = reached + '/' + step;
        struct stat info = {};
        if (::lstat(candidate.constData(), &info) != 0) {
            if (errno == ENOENT && last == Last::mayBeMissing && pending.isEmpty())
                return candidate;
            return failed(errno, failure);
        }
        if (S_ISLNK(info.st_mode)) {
            struct stat folder = {};
            if (::stat(reached.isEmpty() ? "/" : reached.constData(), &folder) != 0)
                return failed(errno, failure);
            if (guarded(folder, info))
                return refused(candidate, failure);
            if (++hops > maxLinkHops)
                return failed(ELOOP, failure);
            const std::optional<QByteArray> text = linkText(candidate, failure);
            if (!text)
                return std::nullopt;
            if (text->startsWith('/'))
                reached.clear();
            pending = steps(*text) + pending;
            continue;
        }
        if (!pending.isEmpty() && !S_ISDIR(info.st_mode))
            return failed(ENOTDIR, failure);
        reached = candidate;
    }
    return reached.isEmpty() ? QByteArrayLiteral("/") : reached;
}

std::optional<QString> decoded(const std::optional<QByteArray> &path)
{
    if (!path)
        return std::nullopt;
    return QFile::decodeName(*path);
}

} // namespace

std::optional<QString> canonical(const QString &path, Failure *failure)
{
    return decoded(resolve(QFile::encodeName(path), Last::mustExist, failure));
}

std::optional<QString> writeTarget(const QString &path, Failure *failure)
{
    return decoded(resolve(QFile::encodeName(path), Last::mayBeMissing, failure));
}

} // namespace PathResolution
