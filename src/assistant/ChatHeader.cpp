/*
 * Lays out the header row once; each showProvider call then recomputes the provider button, the
 * warning icon and the menu from ChatProviderInfo. Menu actions are created only on the first call
 * and afterwards updated in place by position, so menuItems must keep the same order and
 * separators between calls. A menu choice and the trash button are passed on as signals.
 */
#include "assistant/ChatHeader.h"

#include "assistant/AISymbolView.h"
#include "assistant/ChatProviderButton.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

ChatHeader::ChatHeader(QWidget *parent)
    : QWidget(parent)
    , m_providerButton(new ChatProviderButton(this))
    , m_menu(new QMenu(this))
    , m_warningIcon(
          new AISymbolView(QStringLiteral("exclamationmark.triangle.fill"), 10, PanelStyle::systemOrange(), this))
    , m_clear(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    row->addWidget(new AISymbolView(QStringLiteral("sparkles"), 14, PanelStyle::systemPurple(), this));
    auto *title = new QLabel(tr("AI Chat"), this);
    title->setFont(PanelStyle::headline());
    row->addWidget(title);
    row->addStretch();
    // With the button's InstantPopup mode, any press opens this menu.
    m_providerButton->setMenu(m_menu);
    row->addWidget(m_providerButton);
    row->addWidget(m_warningIcon);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(SymbolIcon::icon(QStringLiteral("trash"), PanelStyle::secondary(palette()), 12));
    m_clear->setIconSize(QSize(12, 12));
    m_clear->setToolTip(tr("Clear chat"));
    m_clear->setAccessibleName(tr("Clear chat"));
    connect(m_clear, &QToolButton::clicked, this, &ChatHeader::clearRequested);
    row->addWidget(m_clear);
}

void ChatHeader::showProvider(
    const QString &provider, const ChatProviderInfo::Keys &keys, bool onDeviceAvailable, bool picker)
{
    const QString warning = ChatProviderInfo::warning(provider, keys, onDeviceAvailable);
    m_providerButton->setVisible(picker);
    // A null warning string means no warning; an empty but non-null one still counts. The triangle
    // shows only while the picker is hidden, since the button itself carries the warning state.
    m_warningIcon->setVisible(!picker && !warning.isNull());
    m_warningIcon->setToolTip(warning);
    m_providerButton->setState(ChatProviderInfo::icon(provider),
        ChatProviderInfo::menuLabel(provider, keys, onDeviceAvailable), !warning.isNull());
    m_providerButton->setToolTip(ChatProviderInfo::menuTooltip(provider, keys, onDeviceAvailable));
    // The items stay and only change, so choosing one never deletes the action being triggered.
    const QList<ChatProviderInfo::MenuItem> items = ChatProviderInfo::menuItems(keys, onDeviceAvailable);
    // Only the first call creates actions and their connections; later calls must not add more.
    if (m_menu->isEmpty()) {
        for (const ChatProviderInfo::MenuItem &item : items) {
            if (item.separatorBefore)
                m_menu->addSeparator();
            QAction *action = m_menu->addAction(item.text);
            action->setData(item.provider);
            const QString id = item.provider;
            // The id is captured by value, so each action emits its own provider even after the
            // item list is gone.
            connect(action, &QAction::triggered, this, [this, id] { emit providerChosen(id); });
        }
    }
    qsizetype next = 0;
    for (QAction *action : m_menu->actions()) {
        // Actions and items are paired in order, skipping separators; actions beyond the item
        // count are left untouched.
        if (action->isSeparator() || next >= items.size())
            continue;
        const ChatProviderInfo::MenuItem &item = items[next++];
        action->setText(item.text);
        // Icons are re-tinted on every call, with the window-text colour the palette has at that
        // moment.
        action->setIcon(SymbolIcon::icon(item.symbol, palette().color(QPalette::WindowText), 16));
        action->setEnabled(item.enabled);
    }
}

void ChatHeader::setClearEnabled(bool enabled)
{
    m_clear->setEnabled(enabled);
}
