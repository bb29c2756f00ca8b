#pragma once

#include "panels/SidebarTab.h"

#include <QAbstractButton>

// One button of the sidebar's tab bar: the tab's icon above its caption, tinted with the
// accent colour on a light accent background while its tab is active. Its whole cell takes
// clicks.
class SidebarTabButton : public QAbstractButton
{
    Q_OBJECT

public:
    SidebarTabButton(SidebarTab tab, QWidget *parent = nullptr);

    SidebarTab tab() const { return m_tab; }
    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SidebarTab m_tab;
    bool m_active = false;
};
