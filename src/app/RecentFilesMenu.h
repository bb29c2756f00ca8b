#pragma once

#include <QObject>

class QMenu;
class RecentFiles;

// The "Open Recent" submenu: one item per recent document (titled with its name without the
// extension) that posts "openRecentFile" with the file's URL, a divider and "Clear Menu"; or
// only the disabled "No Recent Documents". Rebuilt whenever the list changes, and the list is
// read again each time the menu opens, so a file deleted meanwhile is not offered.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    // Fills menu (which owns the result) from store and keeps it up to date.
    RecentFilesMenu(QMenu *menu, RecentFiles *store);

private:
    void rebuild();

    QMenu *m_menu;
    RecentFiles *m_store;
};
