#include "model/AtomicFileWriter.h"

#include "model/AtomicFile.h"
#include "model/PathResolution.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Small writes (an encoder's chunks) are gathered into pieces of this size before they reach the
// file.
constexpr qsizetype pendingLimit = 256 * 1024;

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The file descriptor of a new file in folder with no name yet, or -1 (the file system can't).
int openUnnamed(const QByteArray &folder, mode_t mode)
{
#ifdef O_TMPFILE
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    Q_UNUSED(folder)
    Q_UNUSED(mode)
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file of fd the name temp.
bool nameUnnamed(int fd, const QByteArray &temp)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether the user made the file at path read-only. The mode bits decide, not access(): root
// may write anything, yet a file nobody may write (0444) is one the user means to keep. A file
// the user owns is read-only without its owner's write bit; someone else's, when the user may
// not write it.
bool isReadOnly(const QByteArray &path, const struct stat &info)
{
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) == 0;
    return ::geteuid() != 0 && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_path(path)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::isReadOnlyTarget(const QString &path)
{
    const std::optional<QString> target = PathResolution::writeTarget(path, nullptr);
    if (!target)
        return false;
    const QByteArray targetBytes = QFile::encodeName(*target);
    struct stat existing = {};
    return ::stat(targetBytes.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
        && isReadOnly(targetBytes, existing);
}

QString AtomicFileWriter::errorMessage() const
{
    if (m_readOnly)
        return QStringLiteral("\"%1\" is read-only.").arg(m_path);
    return QStringLiteral("Could not write \"%1\": %2").arg(m_path, errorString());
}

bool AtomicFileWriter::fail(int errorNumber)
{
    return fail(qt_error_string(errorNumber));
}

bool AtomicFileWriter::fail(const QString &reason)
{
    m_failed = true;
    setErrorString(reason);
    return false;
}

bool AtomicFileWriter::open(OpenMode mode)
{
    if (isOpen() || m_fd >= 0)
        return fail(QStringLiteral("it is already being written."));
    if ((mode & ~(Truncate | Unbuffered)) != OpenMode(WriteOnly))
        return fail(QStringLiteral("it can only be written whole."));
    m_failed = false;
    m_readOnly = false;
    m_pending.clear();
    PathResolution::Failure failure;
    const std::optional<QString> target = PathResolution::writeTarget(m_path, &failure);
    if (!target)
        return fail(failure.reason);
    m_target = *target;
    const QByteArray targetBytes = QFile::encodeName(m_target);
    struct stat existing = {};
    const bool replacing = ::stat(targetBytes.constData(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return fail(QStringLiteral("it is a folder."));
    // A pipe or a device is no file to replace: a rename would put a regular file in its place
    // (as root, even /dev/null's).
    if (replacing && !S_ISREG(existing.st_mode))
        return fail(QStringLiteral("it is not a regular file."));
    if (replacing && isReadOnly(targetBytes, existing)) {
        m_readOnly = true;
        return fail(QStringLiteral("it is read-only."));
    }
    const QFileInfo info(m_target);
    const QDir folder = info.dir();
    const QString targetName = info.fileName();
    AtomicFile::removeLeftovers(folder, targetName);
    m_temp = QFile::encodeName(folder.filePath(AtomicFile::leftoverName(targetName)));

    m_fd = openUnnamed(QFile::encodeName(folder.path()), 0666);
    m_named = false;
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        m_fd = ::open(m_temp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        m_named = m_fd >= 0;
    }
    if (m_fd < 0)
        return fail(errno);
    if (replacing) {
        // The group first (a change of group clears the set-id bits), where the user may give
        // it: a refusal (EPERM for a group the user is not in) leaves the user's own group and
        // is no reason to fail the save.
        (void)!::fchown(m_fd, uid_t(-1), existing.st_gid);
        if (::fchmod(m_fd, existing.st_mode & 07777) != 0) {
            const int saved = errno;
            discard();
            return fail(saved);
        }
    }
    return QIODevice::open(mode | Unbuffered);
}

qint64 AtomicFileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 AtomicFileWriter::writeData(const char *data, qint64 size)
{
    if (m_failed || m_fd < 0)
        return -1;
    if (m_pending.size() + size < pendingLimit) {
        m_pending.append(data, size);
        return size;
    }
    // A large piece goes straight to the file, after what was gathered before it.
    if (!flushPending())
        return -1;
    if (!writeAll(m_fd, data, size)) {
        fail(errno);
        return -1;
    }
    return size;
}

bool AtomicFileWriter::flushPending()
{
    if (!writeAll(m_fd, m_pending.constData(), m_pending.size()))
        return fail(errno);
    m_pending.clear();
    return true;
}

bool AtomicFileWriter::commit()
{
    if (!isOpen() || m_fd < 0)
        return fail(QStringLiteral("it is not being written."));
    const auto abandon = [this](int errorNumber) {
        discard();
        QIODevice::close();
        return fail(errorNumber);
    };
    if (m_failed) {
        discard();
        QIODevice::close();
        return false;
    }
    if (!flushPending() || ::fdatasync(m_fd) != 0)
        return abandon(errno);
    if (!m_named) {
        if (!nameUnnamed(m_fd, m_temp))
            return abandon(errno);
        m_named = true;
    }
    if (::rename(m_temp.constData(), QFile::encodeName(m_target).constData()) != 0)
        return abandon(errno);
    m_named = false; // the name is the target's now
    ::close(m_fd);
    m_fd = -1;
    QIODevice::close();
    // The new name itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).path());
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

void AtomicFileWriter::cancel()
{
    discard();
    if (isOpen())
        QIODevice::close();
}

void AtomicFileWriter::close()
{
    cancel();
}

void AtomicFileWriter::discard()
{
    m_pending.clear();
    if (m_fd < 0)
        return;
    const int savedErrno = errno;
    ::close(m_fd);
    m_fd = -1;
    if (m_named)
        ::unlink(m_temp.constData());
    m_named = false;
    errno = savedErrno;
}
