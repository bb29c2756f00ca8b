/*
 * Keeps a QMenu in step with a RecentFiles list. rebuild replaces every item whenever urlsChanged
 * fires, and opening the menu first calls reload, which fires urlsChanged only if the resolved
 * files changed. Choosing an item posts the open command through CommandCenter with the file's
 * URL.
 */
#include "app/RecentFilesMenu.h"

#include "app/DocumentNames.h"
#include "app/RecentFiles.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "widgets/PlainText.h"

#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu *menu, RecentFiles *store)
    : QObject(menu)
    , m_menu(menu)
    , m_store(store)
{
    menu->setToolTipsVisible(true); // two files of one name tell apart by their folders
    connect(store, &RecentFiles::urlsChanged, this, &RecentFilesMenu::rebuild);
    connect(menu, &QMenu::aboutToShow, store, &RecentFiles::reload);
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    // The old items go later: the one chosen may be what changed the list.
    for (QAction *old : m_menu->actions()) {
        m_menu->removeAction(old);
        old->deleteLater();
    }
    const QList<QUrl> &urls = m_store->urls();
    if (urls.isEmpty()) {
        // The empty-list item is disabled and has no connection, and there is no "Clear Menu" in
        // this case.
        m_menu->addAction(QStringLiteral("No Recent Documents"))->setEnabled(false);
        return;
    }
    for (const QUrl &url : urls) {
        QAction *item = m_menu->addAction(PlainText::actionText(DocumentNames::recentTitle(url.toLocalFile())));
        item->setToolTip(PlainText::toolTip(url.toLocalFile()));
        // The URL is captured by value and the item is the context, so the connection ends when
        // the deferred deletion removes the item.
        connect(item, &QAction::triggered, item,
            [url] { CommandCenter::shared().post(CommandNames::openRecentFile, QVariant::fromValue(url)); });
    }
    m_menu->addSeparator();
    RecentFiles *store = m_store;
    // The lambda captures the store rather than this, and the store is the context, so clearing
    // works without going through the menu object.
    connect(m_menu->addAction(QStringLiteral("Clear Menu")), &QAction::triggered, store, [store] { store->clear(); });
}
