#include "model/BoundedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFile {

namespace {

constexpr qint64 kPieceBytes = qint64(1) << 20;

// Closes the descriptor it holds when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

Reading failed(Reading::Failure failure, int error = 0)
{
    Reading reading;
    reading.failure = failure;
    if (error != 0)
        reading.systemError = qt_error_string(error);
    return reading;
}

} // namespace

Reading readRegular(const QString &path, qint64 maxBytes)
{
    // Opening a pipe for reading waits for a writer, so nothing is opened in a way that could
    // wait (nor a terminal taken as the process's own): the descriptor tells what was opened, and
    // only a regular file is read.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failed(Reading::Failure::unreadable, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failed(Reading::Failure::unreadable, errno);
    // A device may give bytes forever or none ever.
    if (!S_ISREG(status.st_mode))
        return failed(Reading::Failure::notRegular);
    if (status.st_size > maxBytes)
        return failed(Reading::Failure::tooLarge);
    // A regular file reads the same either way; the reads below are plain blocking ones.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
        return failed(Reading::Failure::unreadable, errno);
    // Read in pieces, so memory follows the file rather than the bound (asking for the bound at
    // once would reserve it whole before a byte is read); the file's size is reserved.
    Reading reading;
    reading.bytes.reserve(qsizetype(status.st_size));
    QByteArray piece(qsizetype(kPieceBytes), Qt::Uninitialized);
    for (;;) {
        const qint64 wanted = std::min<qint64>(kPieceBytes, maxBytes + 1 - reading.bytes.size());
        const ssize_t got = ::read(file.get(), piece.data(), size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(Reading::Failure::unreadable, errno);
        if (got == 0)
            break;
        reading.bytes.append(piece.constData(), qsizetype(got));
        if (reading.bytes.size() > maxBytes)
            return failed(Reading::Failure::tooLarge);
    }
    return reading;
}

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString *error, const QString &shownAs)
{
    Reading reading = readRegular(path, maxBytes);
    if (reading.failure == Reading::Failure::none)
        return std::move(reading.bytes);
    if (error) {
        const QString &shown = shownAs.isEmpty() ? path : shownAs;
        switch (reading.failure) {
        case Reading::Failure::notRegular:
            *error = QStringLiteral("Could not read \"%1\": it is not a regular file.").arg(shown);
            break;
        case Reading::Failure::tooLarge:
            *error = QStringLiteral("Could not read \"%1\": it is larger than %2 MiB, more than any document holds.")
                         .arg(shown)
                         .arg(maxBytes >> 20);
            break;
        default:
            *error = QStringLiteral("Could not read \"%1\": %2").arg(shown, reading.systemError);
        }
    }
    return std::nullopt;
}

} // namespace BoundedFile
