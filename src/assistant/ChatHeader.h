#pragma once

#include "assistant/ChatProviderInfo.h"

#include <QWidget>

class AISymbolView;
class ChatProviderButton;
class QMenu;
class QToolButton;

// The chat panel's header: "AI Chat", the back-end control (the back-end menu when the
// "show_provider_picker" setting asks for it, else a warning triangle when the offline
// generator answers instead) and the Clear button.
class ChatHeader : public QWidget
{
    Q_OBJECT

public:
    explicit ChatHeader(QWidget *parent = nullptr);

    // Shows the back end chosen by provider, with the menu when picker is true.
    void showProvider(const QString &provider, const ChatProviderInfo::Keys &keys, bool onDeviceAvailable, bool picker);
    void setClearEnabled(bool enabled);

    ChatProviderButton *providerButton() const { return m_providerButton; }
    QMenu *providerMenu() const { return m_menu; }
    AISymbolView *warningIcon() const { return m_warningIcon; }
    QToolButton *clearButton() const { return m_clear; }

signals:
    void providerChosen(const QString &provider);
    void clearRequested();

private:
    ChatProviderButton *m_providerButton;
    QMenu *m_menu;
    AISymbolView *m_warningIcon;
    QToolButton *m_clear;
};
