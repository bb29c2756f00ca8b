/*
 * Keeps this application's entries in the desktop's shared recently-used list, an XBEL file.
 * note() loads the list or starts an empty one, then finds or adds the bookmark for a path. It
 * stamps the bookmark's times and MIME type and this application's entry (launch command and use
 * count), then writes the file back atomically. clear() removes only this application's entry from
 * each bookmark, dropping a bookmark only when no other application remains on it. A list that is
 * too large, unreadable, refused by the markup guard, or not XBEL is never rewritten.
 */
#include "app/DesktopRecentDocuments.h"

#include "interchange/XmlMarkupGuard.h"
#include "model/AtomicFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {

const QString bookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString metadataOwner = QStringLiteral("http://freedesktop.org");
// A list larger than this is left alone.
constexpr qint64 maxListBytes = 64 << 20;

QString applicationName()
{
    return QStringLiteral("Corvanta");
}

QString now()
{
    // Qt formats milliseconds; the three literal zeros pad them to six fractional digits, as in
    // "…:56.789000".
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// The list as it is on disk, a new empty one when there is none, or nothing when it can't be
// read as a list (then it stays untouched).
std::optional<QDomDocument> load(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        // No file yet: an empty list is made in memory, with an XBEL root that declares the
        // bookmark and mime prefixes. It is written only when note() saves it.
        QDomDocument document;
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("xbel"));
        root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
        root.setAttribute(QStringLiteral("xmlns:bookmark"), bookmarkNs);
        root.setAttribute(QStringLiteral("xmlns:mime"), mimeNs);
        document.appendChild(root);
        return document;
    }
    // Too large or not openable: nothing, so the caller leaves the file as it is.
    if (file.size() > maxListBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The guard checks the raw text before any parsing; a refusal leaves the list untouched.
    if (XmlMarkupGuard::refusal(QString::fromUtf8(bytes)))
        return std::nullopt;
    QDomDocument document;
    // Namespace processing is on, so parsed elements carry the local names and namespace URIs that
    // childElements() compares.
    if (!document.setContent(bytes, true) || document.documentElement().tagName() != QLatin1String("xbel"))
        return std::nullopt;
    return document;
}

void save(const QString &path, const QDomDocument &document)
{
    // The data directory may not exist yet on first use.
    QDir().mkpath(QFileInfo(path).absolutePath());
    AtomicFile::write(path, document.toByteArray(2));
}

QList<QDomElement> childElements(const QDomElement &parent, const QString &ns, const QString &localName)
{
    QList<QDomElement> found;
    // Only direct children are searched. The empty namespace matches XBEL's own unprefixed
    // elements.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == localName && e.namespaceURI() == ns)
            found << e;
    return found;
}

QDomElement childOrNew(QDomElement parent, const QString &ns, const QString &qualifiedName)
{
    // section(':', -1) keeps the part after the last colon, so "mime:mime-type" is looked up as
    // "mime-type". A new element keeps the full qualified name, and with it the prefix.
    const QString localName = qualifiedName.section(QLatin1Char(':'), -1);
    const QList<QDomElement> existing = childElements(parent, ns, localName);
    if (!existing.isEmpty())
        return existing.first();
    QDomElement child = parent.ownerDocument().createElementNS(ns, qualifiedName);
    parent.appendChild(child);
    return child;
}

// The freedesktop metadata of a bookmark; made when missing if make, else a null element.
QDomElement metadataOf(QDomElement bookmark, bool make)
{
    const QList<QDomElement> infos = childElements(bookmark, QString(), QStringLiteral("info"));
    // Every info child and every metadata child inside it is searched; the first one owned by the
    // freedesktop owner is returned.
    for (const QDomElement &info : infos)
        for (const QDomElement &metadata : childElements(info, QString(), QStringLiteral("metadata")))
            if (metadata.attribute(QStringLiteral("owner")) == metadataOwner)
                return metadata;
    // Callers that pass false get a null element. Because a null element has no children,
    // childElements() on it yields an empty list.
    if (!make)
        return QDomElement();
    QDomElement info = childOrNew(bookmark, QString(), QStringLiteral("info"));
    QDomElement metadata = bookmark.ownerDocument().createElement(QStringLiteral("metadata"));
    metadata.setAttribute(QStringLiteral("owner"), metadataOwner);
    info.appendChild(metadata);
    return metadata;
}

// This application's entry among a bookmark's applications, or a null element.
QDomElement ourApplication(const QDomElement &applications)
{
    // Entries are matched by the name attribute alone.
    for (const QDomElement &application : childElements(applications, bookmarkNs, QStringLiteral("application")))
        if (application.attribute(QStringLiteral("name")) == applicationName())
            return application;
    return QDomElement();
}

} // namespace

DesktopRecentDocuments::DesktopRecentDocuments(QString path)
    : m_path(std::move(path))
{
}

QString DesktopRecentDocuments::userListPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("recently-used.xbel"));
}

QString DesktopRecentDocuments::launchCommand()
{
    return QStringLiteral("corvanta %f");
}

QString DesktopRecentDocuments::mimeTypeOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("inode/directory");
    if (info.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("application/json");
    return QStringLiteral("application/x-app.corvanta.mindmap");
}

void DesktopRecentDocuments::note(const QString &path) const
{
    std::optional<QDomDocument> document = load(m_path);
    if (!document)
        return;
    // The path is turned into a percent-encoded file URL and compared as a string with existing
    // hrefs, so a path noted again updates its bookmark instead of adding one.
    const QString href = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    const QString time = now();
    QDomElement root = document->documentElement();
    QDomElement bookmark;
    // No break: if several bookmarks share the href, the last one is updated.
    for (const QDomElement &candidate : childElements(root, QString(), QStringLiteral("bookmark")))
        if (candidate.attribute(QStringLiteral("href")) == href)
            bookmark = candidate;
    if (bookmark.isNull()) {
        bookmark = document->createElement(QStringLiteral("bookmark"));
        bookmark.setAttribute(QStringLiteral("href"), href);
        // "added" is set only when the bookmark is made, while "modified" and "visited" are
        // refreshed on every note.
        bookmark.setAttribute(QStringLiteral("added"), time);
        root.appendChild(bookmark);
    }
    bookmark.setAttribute(QStringLiteral("modified"), time);
    bookmark.setAttribute(QStringLiteral("visited"), time);
    QDomElement metadata = metadataOf(bookmark, true);
    childOrNew(metadata, mimeNs, QStringLiteral("mime:mime-type"))
        .setAttribute(QStringLiteral("type"), mimeTypeOf(path));
    QDomElement applications = childOrNew(metadata, bookmarkNs, QStringLiteral("bookmark:applications"));
    QDomElement application = ourApplication(applications);
    if (application.isNull()) {
        application = document->createElementNS(bookmarkNs, QStringLiteral("bookmark:application"));
        application.setAttribute(QStringLiteral("name"), applicationName());
        applications.appendChild(application);
    }
    // Set each time, so an entry noted by an older version launches as the desktop entry does.
    application.setAttribute(QStringLiteral("exec"), QLatin1Char('\'') + launchCommand() + QLatin1Char('\''));
    application.setAttribute(QStringLiteral("modified"), time);
    // A missing count reads as "0" and becomes 1; a non-numeric count also converts to 0, so it
    // restarts at 1.
    application.setAttribute(
        QStringLiteral("count"), application.attribute(QStringLiteral("count"), QStringLiteral("0")).toInt() + 1);
    save(m_path, *document);
}

void DesktopRecentDocuments::clear() const
{
    // Without a file there is nothing to remove, and load() would only build an empty list.
    if (!QFileInfo::exists(m_path))
        return;
    std::optional<QDomDocument> document = load(m_path);
    if (!document)
        return;
    QDomElement root = document->documentElement();
    bool changed = false;
    for (const QDomElement &bookmark : childElements(root, QString(), QStringLiteral("bookmark"))) {
        const QDomElement metadata = metadataOf(bookmark, false);
        const QList<QDomElement> lists = childElements(metadata, bookmarkNs, QStringLiteral("applications"));
        // A bookmark with no freedesktop metadata gives a null element, so it has no applications
        // list and is skipped.
        if (lists.isEmpty())
            continue;
        QDomElement applications = lists.first();
        const QDomElement ours = ourApplication(applications);
        if (ours.isNull())
            continue;
        applications.removeChild(ours);
        // The bookmark goes only when no application is left on it, so other programs keep their
        // entries.
        if (childElements(applications, bookmarkNs, QStringLiteral("application")).isEmpty())
            root.removeChild(bookmark);
        changed = true;
    }
    // The file is written only when an entry was actually removed.
    if (changed)
        save(m_path, *document);
}
