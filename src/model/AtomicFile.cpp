#include "model/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

const QString leftoverMark = QStringLiteral(".corvanta-save-");
constexpr int randomLength = 6;

QString leftoverName(const QString &targetName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QLatin1Char('.') + targetName + leftoverMark;
    for (int i = 0; i < randomLength; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

// Removes what crashed writes of targetName left in folder.
void removeLeftovers(const QDir &folder, const QString &targetName)
{
    const QString pattern = QLatin1Char('.') + targetName + leftoverMark + QLatin1Char('*');
    for (const QString &name : folder.entryList({ pattern }, QDir::Files | QDir::Hidden | QDir::System))
        if (isLeftoverOf(name, targetName))
            QFile::remove(folder.filePath(name));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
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

} // namespace

bool isLeftoverOf(const QString &name, const QString &targetName)
{
    const QString prefix = QLatin1Char('.') + targetName + leftoverMark;
    if (name.size() != prefix.size() + randomLength || !name.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(name).mid(prefix.size()))
        if (!(c.isDigit() || (c.toLatin1() >= 'a' && c.toLatin1() <= 'z')
                || (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z')))
            return false;
    return true;
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Could not write \"%1\": %2").arg(path, reason);
        return false;
    };
    QFileInfo info(path);
    if (info.isSymLink())
        info = QFileInfo(info.symLinkTarget());
    if (info.isDir())
        return fail(QStringLiteral("it is a folder."));
    const QDir folder = info.absoluteDir();
    const QString targetName = info.fileName();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray temp = QFile::encodeName(folder.filePath(leftoverName(targetName)));
    removeLeftovers(folder, targetName);

    struct stat existing = {};
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    int fd = openUnnamed(QFile::encodeName(folder.absolutePath()), 0666);
    bool named = false;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        fd = ::open(temp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        named = true;
    }
    if (fd < 0)
        return fail(qt_error_string(errno));
    const auto abandon = [&](int savedErrno) {
        ::close(fd);
        if (named)
            ::unlink(temp.constData());
        return fail(qt_error_string(savedErrno));
    };
    if (replacing && ::fchmod(fd, existing.st_mode & 07777) != 0)
        return abandon(errno);
    if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0)
        return abandon(errno);
    if (!named) {
        if (!nameUnnamed(fd, temp))
            return abandon(errno);
        named = true;
    }
    if (::rename(temp.constData(), target.constData()) != 0)
        return abandon(errno);
    ::close(fd);
    // The new name itself reaches the disk with the folder.
    const int folderFd
        = ::open(QFile::encodeName(folder.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace AtomicFile
