#pragma once

#include "ai/ChatMessage.h"

#include <QList>
#include <QScrollArea>
#include <QUuid>

class ChatBubble;
class ChatEmptyState;
class ChatThinkingRow;
class QVBoxLayout;

// The scrolled conversation: one bubble per message and, while a request runs, the thinking
// row; or, with no messages, the empty state with its starter prompts. Bubbles of messages
// that did not change are kept, so an answer adds one row instead of rebuilding the list.
// Whenever the number of messages changes it scrolls to the end.
class ChatMessageList : public QScrollArea
{
    Q_OBJECT

public:
    explicit ChatMessageList(QWidget *parent = nullptr);

    // Shows these messages and whether a request runs.
    void setConversation(const QList<ChatMessage> &messages, bool loading);

    const QList<ChatBubble *> &bubbles() const { return m_bubbles; }
    ChatThinkingRow *thinkingRow() const { return m_thinking; }
    ChatEmptyState *emptyState() const { return m_empty; }
    // The row the list last scrolled to the bottom for: "loading", a message id, or empty.
    QString lastScrollTarget() const { return m_lastScrollTarget; }

signals:
    void applyRequested(const QUuid &messageId);
    void stopRequested();
    void promptChosen(const QString &prompt);

private:
    void scrollToBottom();

    QWidget *m_content;
    QVBoxLayout *m_column;
    ChatEmptyState *m_empty;
    ChatThinkingRow *m_thinking;
    QList<ChatBubble *> m_bubbles;
    bool m_loading = false;
    bool m_shownOnce = false;
    QString m_lastScrollTarget;
};
