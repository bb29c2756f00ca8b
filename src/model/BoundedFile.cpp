#include "model/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BoundedFile {

namespace {

constexpr qint64 kPieceBytes = qint64(1) << 20;

std::optional<QByteArray> fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString *error, const QString &shownAs)
{
    const QString &shown = shownAs.isEmpty() ? path : shownAs;
    const QFileInfo info(path);
    // Opening a pipe waits for a writer, and a device may give bytes forever or none ever.
    if (info.exists() && !info.isFile())
        return fail(error, QStringLiteral("Could not read \"%1\": it is not a regular file.").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Could not read \"%1\": %2").arg(shown, file.errorString()));
    const auto tooLarge = [&] {
        return fail(error,
            QStringLiteral("Could not read \"%1\": it is larger than %2 MiB, more than any document holds.")
                .arg(shown)
                .arg(maxBytes >> 20));
    };
    if (file.size() > maxBytes)
        return tooLarge();
    // Read in pieces, so memory follows the file rather than the bound (asking for the bound at
    // once would reserve it whole before a byte is read); a regular file's size is reserved.
    QByteArray bytes;
    bytes.reserve(qsizetype(file.size()));
    QByteArray piece(qsizetype(kPieceBytes), Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), std::min<qint64>(kPieceBytes, maxBytes + 1 - bytes.size()));
        if (got < 0)
            return fail(error, QStringLiteral("Could not read \"%1\": %2").arg(shown, file.errorString()));
        if (got == 0)
            break;
        bytes.append(piece.constData(), qsizetype(got));
        if (bytes.size() > maxBytes)
            return tooLarge();
    }
    return bytes;
}

} // namespace BoundedFile
