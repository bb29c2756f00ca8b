#pragma once

#include "assistant/ChatProviderInfo.h"
#include "assistant/ViewScheduler.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class ChatHeader;
class ChatInputField;
class ChatMessageList;
class ChatSendButton;
class ChatWarningBanner;
class MindMapViewModel;

// The AI chat panel of the sidebar. The conversation, the busy flag and the request belong to
// the editor state; the panel shows them and calls it: send, stop, clear, apply a proposed
// tree, choose the back end. Around the conversation it says which back end answers and warns
// when the offline generator answers in its place.
class AIChatView : public QWidget
{
    Q_OBJECT

public:
    // openSettings opens the settings window (the warning's "Settings" button).
    AIChatView(MindMapViewModel &editor, std::function<void()> openSettings,
        ViewScheduler scheduler = ViewSchedulers::timer(), QWidget *parent = nullptr);
    ~AIChatView() override;

    // "ai_provider" ("demo" when absent) and "show_provider_picker" (false when absent).
    QString aiProvider() const;
    bool showProviderPicker() const;
    // Which keys the key store holds, as last told: asked when the panel is made, whenever it is
    // shown and whenever what is known of a key changes (KeyPresenceChanges), and shown when the
    // answers come. Asking never reads a key, so it never makes a
    // locked keyring ask for its password.
    const ChatProviderInfo::Keys &keys() const { return m_keys; }

    // Sends the trimmed input unless it is blank or a request runs; the field empties.
    void send();
    bool canSend() const;
    void sendStarterPrompt(const QString &prompt);
    // Stores the back end; the next request uses it (and reads its key then).
    void selectProvider(const QString &provider);
    // Asks before emptying the conversation (a running request still answers afterwards).
    void requestClear();
    void clearChat();
    // The user opened the chat: the field takes the keys 0.1 s later, once the panel has settled.
    void focusInputSoon();

    ChatHeader *header() const { return m_header; }
    ChatWarningBanner *warningBanner() const { return m_banner; }
    ChatMessageList *messageList() const { return m_list; }
    ChatInputField *inputField() const { return m_input; }
    ChatSendButton *sendButton() const { return m_send; }
    // The open Clear Chat confirmation, or null.
    QMessageBox *clearConfirmation() const { return m_confirmation; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void askWhichKeysAreStored();
    void askWhetherStored(const QString &account);
    void showProvider();
    void showConversation();
    void showSendState();

    MindMapViewModel &m_editor;
    std::function<void()> m_openSettings;
    ViewScheduler m_schedule;
    ChatProviderInfo::Keys m_keys;
    ChatHeader *m_header;
    ChatWarningBanner *m_banner;
    ChatMessageList *m_list;
    ChatInputField *m_input;
    ChatSendButton *m_send;
    QPointer<QMessageBox> m_confirmation;
};
