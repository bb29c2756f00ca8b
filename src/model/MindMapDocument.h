#pragma once

#include "model/MindMap.h"

#include <QString>
#include <QStringList>

#include <optional>

// The application's document: one map, stored as a document folder ("document.json" beside
// empty "Assets" and "Thumbnails" folders) or as a plain JSON file, and read from either.
struct MindMapDocument
{
    MindMap mindMap;

    MindMapDocument() = default;
    explicit MindMapDocument(MindMap map)
        : mindMap(std::move(map))
    {
    }

    // The name of the document text inside a document folder.
    static QString documentFileName() { return QStringLiteral("document.json"); }
    // The document's own content type, the one readable and writable type.
    static QString contentType() { return QStringLiteral("app.corvanta.mindmap"); }
    static QStringList readableContentTypes() { return { contentType() }; }
    static QStringList writableContentTypes() { return readableContentTypes(); }

    // Reads a document from a plain file or from a folder holding "document.json".
    static std::optional<MindMapDocument> read(const QString &path, QString *error = nullptr);
    // Writes the document folder at path (created when missing). "document.json" is replaced
    // atomically; nothing is written when the map can't be encoded.
    bool writePackage(const QString &path, QString *error = nullptr) const;

    // No document comes near this size (a map of 100,000 topics with notes is tens of MiB);
    // reading stops with an error past it instead of filling memory.
    static constexpr qint64 maxDocumentBytes = qint64(1) << 30;

    // The map of a plain document file, or of the "document.json" inside a folder. A decoding
    // error is passed on unchanged. Only regular files are read (links are followed): a device
    // or a pipe is refused, as is a file larger than maxDocumentBytes.
    static std::optional<MindMap> readFile(const QString &path, QString *error = nullptr);
    // The file readFile reads for path, as the kernel reaches it (links and ".." resolved in
    // order): the canonical path of the plain file, or of the "document.json" inside a folder.
    // Saving to it writes the very file that was read. Nothing when there is none.
    static std::optional<QString> documentTextPath(const QString &path);
    // Writes the map's document text to a plain file atomically: a failed write leaves the
    // old file whole.
    static bool writeFile(const MindMap &map, const QString &path, QString *error = nullptr);
};
