/*
 * Keeps the recent list as bookmark data in the settings store and publishes the URLs of the files
 * those bookmarks resolve to. Each change reads the stored bookmarks afresh, edits that list,
 * writes it back and then calls reload. reload resolves every bookmark, skips those of missing
 * files and emits urlsChanged only when the result differs. Without a settings store, add and
 * remove do nothing and the published list stays empty.
 */
#include "app/RecentFiles.h"

#include "app/DesktopRecentDocuments.h"
#include "editor/Bookmark.h"
#include "model/SettingsStore.h"

#include <QDir>

namespace {

// The file a bookmark names when that file is there; a bookmark of a missing file does not
// resolve.
std::optional<QString> resolvedPath(const QByteArray &bookmark)
{
    const std::optional<Bookmark::Resolved> resolved = Bookmark::resolve(bookmark);
    if (!resolved || !resolved->exists)
        return std::nullopt;
    return resolved->path;
}

QString pathOf(const QUrl &url)
{
    return QDir::cleanPath(url.toLocalFile());
}

} // namespace

RecentFiles &RecentFiles::shared()
{
    static RecentFiles *instance = new RecentFiles; // lives to the end of the process
    return *instance;
}

RecentFiles::RecentFiles(QObject *parent)
    : QObject(parent)
{
}

void RecentFiles::setSettingsStore(SettingsStore *settings)
{
    m_settings = settings;
    // Reloading at once makes urls() reflect the new store; nullptr gives an empty list.
    reload();
}

std::optional<QList<QByteArray>> RecentFiles::bookmarkArray(const QVariant &stored)
{
    // One element that is not a byte array rejects the whole value. storedBookmarks then treats it
    // as an empty list, so the next add or remove writes over it.
    if (stored.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    QList<QByteArray> bookmarks;
    for (const QVariant &element : stored.toList()) {
        if (element.metaType() != QMetaType::fromType<QByteArray>())
            return std::nullopt;
        bookmarks.append(element.toByteArray());
    }
    return bookmarks;
}

QList<QByteArray> RecentFiles::storedBookmarks() const
{
    if (!m_settings)
        return {};
    return bookmarkArray(m_settings->value(settingsKey())).value_or(QList<QByteArray>());
}

void RecentFiles::store(const QList<QByteArray> &bookmarks)
{
    QVariantList list;
    for (const QByteArray &bookmark : bookmarks)
        list.append(bookmark);
    m_settings->setValue(settingsKey(), list);
}

void RecentFiles::dropPath(QList<QByteArray> &bookmarks, const QString &path)
{
    bookmarks.removeIf([&](const QByteArray &bookmark) { return resolvedPath(bookmark) == path; });
}

void RecentFiles::reload()
{
    QList<QUrl> urls;
    for (const QByteArray &bookmark : storedBookmarks())
        if (const std::optional<QString> path = resolvedPath(bookmark))
            urls.append(QUrl::fromLocalFile(*path));
    if (urls == m_urls)
        return; // the menu keeps its items
    m_urls = urls;
    emit urlsChanged();
}

void RecentFiles::add(const QUrl &url)
{
    const std::optional<QByteArray> bookmark = Bookmark::create(url);
    // When no bookmark can be made for the URL, nothing is stored and the desktop's list is not
    // told either.
    if (!bookmark || !m_settings)
        return;
    QList<QByteArray> bookmarks = storedBookmarks();
    // Dropping the path before prepending keeps one entry per file. Adding the third entry again
    // moves it to the front instead of listing it twice.
    dropPath(bookmarks, pathOf(url));
    bookmarks.prepend(*bookmark);
    // The cap counts stored bookmarks, including those of missing files. With ten already stored,
    // the oldest falls off, even if the published list has fewer than ten.
    if (bookmarks.size() > maxEntries)
        bookmarks.resize(maxEntries);
    store(bookmarks);
    if (m_desktop)
        m_desktop->note(pathOf(url));
    reload();
}

void RecentFiles::remove(const QUrl &url)
{
    if (!m_settings)
        return;
    QList<QByteArray> bookmarks = storedBookmarks();
    dropPath(bookmarks, pathOf(url));
    store(bookmarks);
    reload();
}

void RecentFiles::clear()
{
    // The key is removed rather than set to an empty list; storedBookmarks then yields nothing.
    if (m_settings)
        m_settings->remove(settingsKey());
    if (m_desktop)
        m_desktop->clear();
    reload();
}
