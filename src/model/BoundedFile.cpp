#include "model/BoundedFile.h"

#include <QFile>
#include <QFileInfo>

namespace BoundedFile {

namespace {

std::optional<QByteArray> fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, QString *error)
{
    const QFileInfo info(path);
    // Opening a pipe waits for a writer, and a device may give bytes forever or none ever.
    if (info.exists() && !info.isFile())
        return fail(error, QStringLiteral("Could not read \"%1\": it is not a regular file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    const auto tooLarge = [&] {
        return fail(error,
            QStringLiteral("Could not read \"%1\": it is larger than %2 MiB, more than any document holds.")
                .arg(path)
                .arg(maxBytes >> 20));
    };
    if (file.size() > maxBytes)
        return tooLarge();
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    if (bytes.size() > maxBytes)
        return tooLarge();
    return bytes;
}

} // namespace BoundedFile
