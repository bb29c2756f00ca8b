#include "MindMapDocument.h"

#include "AtomicFile.h"
#include "DocumentJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool writeBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    return AtomicFile::write(path, bytes, error);
}

// The whole file, or nothing (with the reason) when it can't be read or is larger than any
// document: the size is checked while reading, since a file may grow or report no size.
std::optional<QByteArray> readBounded(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        setError(error,
            QStringLiteral("Could not read \"%1\": it is larger than %2 MiB, more than any document holds.")
                .arg(path)
                .arg(MindMapDocument::maxDocumentBytes >> 20));
        return std::nullopt;
    };
    if (file.size() > MindMapDocument::maxDocumentBytes)
        return tooLarge();
    QByteArray bytes = file.read(MindMapDocument::maxDocumentBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > MindMapDocument::maxDocumentBytes)
        return tooLarge();
    return bytes;
}

} // namespace

std::optional<MindMapDocument> MindMapDocument::read(const QString &path, QString *error)
{
    std::optional<MindMap> map = readFile(path, error);
    if (!map)
        return std::nullopt;
    return MindMapDocument(std::move(*map));
}

bool MindMapDocument::writePackage(const QString &path, QString *error) const
{
    const std::optional<QByteArray> bytes = DocumentJson::encode(mindMap, error);
    if (!bytes)
        return false;
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return setError(error, QStringLiteral("Could not write \"%1\": a file of that name is in the way.").arg(path));
    QDir folder(path);
    if (!folder.mkpath(QStringLiteral(".")))
        return setError(error, QStringLiteral("Could not create the folder \"%1\".").arg(path));
    if (!writeBytes(*bytes, folder.filePath(documentFileName()), error))
        return false;
    for (const QString &name : { QStringLiteral("Assets"), QStringLiteral("Thumbnails") })
        if (!folder.mkpath(name))
            return setError(error, QStringLiteral("Could not create the folder \"%1\".").arg(folder.filePath(name)));
    return true;
}

std::optional<MindMap> MindMapDocument::readFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        setError(error, QStringLiteral("The file \"%1\" does not exist.").arg(path));
        return std::nullopt;
    }
    const QString filePath = info.isDir() ? QDir(path).filePath(documentFileName()) : path;
    if (info.isDir() && !QFileInfo(filePath).isFile()) {
        setError(error, QStringLiteral("The folder \"%1\" holds no \"%2\".").arg(path, documentFileName()));
        return std::nullopt;
    }
    // A device, a pipe or a socket (also behind a link) could give bytes forever or none ever.
    if (!info.isDir() && !info.isFile()) {
        setError(error, QStringLiteral("Could not read \"%1\": it is not a regular file.").arg(path));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = readBounded(filePath, error);
    if (!bytes)
        return std::nullopt;
    return DocumentJson::decode(*bytes, error);
}

bool MindMapDocument::writeFile(const MindMap &map, const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = DocumentJson::encode(map, error);
    return bytes && writeBytes(*bytes, path, error);
}
