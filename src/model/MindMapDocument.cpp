/*
 * Reads and writes a map's document text. Reading resolves the path link by link and picks the
 * text file, which is the path itself or the document.json inside a folder. It then reads that
 * file with a size limit and decodes it. Writing encodes before touching the disk, replaces the
 * text atomically, and holds a MapWrites::Underway across the whole call.
 */
#include "model/MindMapDocument.h"

#include "model/AtomicFile.h"
#include "model/BoundedFile.h"
#include "model/DocumentJson.h"
#include "model/MapWrites.h"
#include "model/PathResolution.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// Returns false so a failing step can set the message and return in one statement.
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
    const MapWrites::Underway writing;
    const std::optional<QByteArray> bytes = DocumentJson::encode(mindMap, error);
    if (!bytes)
        return false;
    const QFileInfo info(path);
    // A non-folder at path is reported by name before mkpath is tried.
    if (info.exists() && !info.isDir())
        return setError(error, QStringLiteral("Could not write \"%1\": a file of that name is in the way.").arg(path));
    QDir folder(path);
    // Creates path and any missing parents; an existing folder counts as success.
    if (!folder.mkpath(QStringLiteral(".")))
        return setError(error, QStringLiteral("Could not create the folder \"%1\".").arg(path));
    if (!writeBytes(*bytes, folder.filePath(documentFileName()), error))
        return false;
    // These are created after the text is written, so a failure here returns false with
    // document.json already replaced.
    for (const QString &name : { QStringLiteral("Assets"), QStringLiteral("Thumbnails") })
        if (!folder.mkpath(name))
            return setError(error, QStringLiteral("Could not create the folder \"%1\".").arg(folder.filePath(name)));
    return true;
}

std::optional<MindMap> MindMapDocument::readFile(const QString &path, QString *error)
{
    PathResolution::Failure failure;
    const std::optional<QString> opened = PathResolution::canonical(path, &failure);
    if (!opened) {
        // A missing file gets a plain message; any other failure carries the resolver's reason.
        if (failure.errorNumber == ENOENT)
            setError(error, QStringLiteral("The file \"%1\" does not exist.").arg(path));
        else
            setError(error, QStringLiteral("Could not read \"%1\": %2").arg(path, failure.reason));
        return std::nullopt;
    }
    // The path is already canonical; nothing here means a folder without a regular document.json.
    const std::optional<QString> filePath = documentTextPath(*opened);
    if (!filePath) {
        setError(error, QStringLiteral("The folder \"%1\" holds no \"%2\".").arg(path, documentFileName()));
        return std::nullopt;
    }
    // Messages name the file as the user named it, not where its links lead.
    const QString shown = QFileInfo(*opened).isDir()
        ? path + (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + documentFileName()
        : path;
    const std::optional<QByteArray> bytes = BoundedFile::read(*filePath, maxDocumentBytes, error, shown);
    if (!bytes)
        return std::nullopt;
    return DocumentJson::decode(*bytes, error);
}

std::optional<QString> MindMapDocument::documentTextPath(const QString &path)
{
    const std::optional<QString> opened = PathResolution::canonical(path);
    if (!opened || !QFileInfo(*opened).isDir())
        return opened;
    // The inner name is resolved again, since document.json may itself be a link.
    const std::optional<QString> text = PathResolution::canonical(*opened + QLatin1Char('/') + documentFileName());
    if (!text || !QFileInfo(*text).isFile())
        return std::nullopt;
    return text;
}

bool MindMapDocument::writeFile(const MindMap &map, const QString &path, QString *error)
{
    const MapWrites::Underway writing; // its encoding too: a large map takes a while
    const std::optional<QByteArray> bytes = DocumentJson::encode(map, error);
    // Short-circuits: nothing is written when encoding fails.
    return bytes && writeBytes(*bytes, path, error);
}
