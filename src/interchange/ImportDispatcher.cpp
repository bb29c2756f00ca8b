/*
 * Maps a file name's lower-cased suffix to one importer function and runs it on the bytes.
 * importData and canImport both go through importerFor, so the set of importable extensions is
 * kept in one place.
 */
#include "interchange/ImportDispatcher.h"

#include "interchange/FreeMindParser.h"
#include "interchange/MarkdownImport.h"
#include "interchange/OPMLParser.h"
#include "model/DocumentJson.h"

#include <QFileInfo>

namespace {

using Importer = ImportResult (*)(const QByteArray &);

ImportResult importJson(const QByteArray &bytes)
{
    QString error;
    if (auto map = DocumentJson::decode(bytes, &error))
        return *std::move(map);
    // A decoder that fails without a message still yields a parseError with a readable message.
    return ImportError::parseError(error.isEmpty() ? QStringLiteral("The document can't be read.") : error);
}

Importer importerFor(const QString &fileName)
{
    // suffix() is the text after the last dot, so "notes.backup.MD" selects Markdown; a name
    // without a dot has an empty suffix and gets no importer.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == u"md")
        return &importMarkdown;
    if (ext == u"opml")
        return &importOPML;
    if (ext == u"mm")
        return &importFreeMind;
    if (ext == u"json")
        return &importJson;
    return nullptr;
}

} // namespace

ImportResult ImportDispatcher::importData(const QByteArray &bytes, const QString &fileName)
{
    if (const Importer importer = importerFor(fileName))
        return importer(bytes);
    // The message names only the file, not its directory.
    return ImportError::unsupportedFormat(QStringLiteral(
        "\"%1\" can't be imported: only Markdown (.md), OPML (.opml), FreeMind (.mm) and JSON (.json) files can.")
                                              .arg(QFileInfo(fileName).fileName()));
}

bool ImportDispatcher::canImport(const QString &fileName)
{
    return importerFor(fileName) != nullptr;
}
