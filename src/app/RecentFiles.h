#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <optional>

class DesktopRecentDocuments;
class SettingsStore;

// The documents the user opened or saved most recently: up to ten bookmarks in the settings
// under "recentFileBookmarks", newest first, published as the files they resolve to for the
// "Open Recent" menu. Bookmarks whose file is gone stay stored but are not published. Every file
// added is also noted in the desktop's list of recent documents, when one is given.
class RecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxEntries = 10;
    static QString settingsKey() { return QStringLiteral("recentFileBookmarks"); }

    // The one list of the process, shared by the menu and the file flows. It has no settings
    // (and stays empty) until the main window gives it its own.
    static RecentFiles &shared();

    explicit RecentFiles(QObject *parent = nullptr);

    // Where the list is stored (not owned; nullptr for nowhere), then reload.
    void setSettingsStore(SettingsStore *settings);
    SettingsStore *settingsStore() const { return m_settings; }
    // The desktop's list that add and clear keep up to date (not owned; nullptr for none).
    void setDesktopList(const DesktopRecentDocuments *desktop) { m_desktop = desktop; }

    // The files the stored bookmarks resolve to, in stored order.
    const QList<QUrl> &urls() const { return m_urls; }

    void reload();
    // Records url as the newest entry, dropping its older entries.
    void add(const QUrl &url);
    // Forgets url.
    void remove(const QUrl &url);
    // Forgets every file, here and as this application's in the desktop's list.
    void clear();

    // The stored value as bookmark data, or nothing when it is not a list of byte arrays.
    static std::optional<QList<QByteArray>> bookmarkArray(const QVariant &stored);

signals:
    void urlsChanged();

private:
    QList<QByteArray> storedBookmarks() const;
    void store(const QList<QByteArray> &bookmarks);
    // Drops every bookmark that resolves to an existing file at path.
    static void dropPath(QList<QByteArray> &bookmarks, const QString &path);

    SettingsStore *m_settings = nullptr;
    const DesktopRecentDocuments *m_desktop = nullptr;
    QList<QUrl> m_urls;
};
