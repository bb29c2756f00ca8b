#include "assistant/ChatMessageList.h"

#include "assistant/ChatBubble.h"
#include "assistant/ChatEmptyState.h"
#include "assistant/ChatThinkingRow.h"

#include <QHash>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

ChatMessageList::ChatMessageList(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_empty(new ChatEmptyState(m_content))
    , m_thinking(new ChatThinkingRow(m_content))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_column->setContentsMargins(0, 8, 0, 8);
    m_column->setSpacing(12);
    m_column->addWidget(m_empty);
    m_column->addWidget(m_thinking);
    m_column->addStretch();
    m_thinking->hide();
    setWidget(m_content);
    connect(m_thinking, &ChatThinkingRow::stopRequested, this, &ChatMessageList::stopRequested);
    connect(m_empty, &ChatEmptyState::promptChosen, this, &ChatMessageList::promptChosen);
}

void ChatMessageList::setConversation(const QList<ChatMessage> &messages, bool loading)
{
    const bool countChanged = messages.size() != m_bubbles.size();
    // A bubble stays while its message is the same (same id, same applied state); the others
    // go once the current event is over, since one may be the sender of the click that
    // changed the list.
    QHash<QUuid, ChatBubble *> kept;
    for (ChatBubble *bubble : std::as_const(m_bubbles))
        kept.insert(bubble->message().id, bubble);
    QList<ChatBubble *> bubbles;
    bubbles.reserve(messages.size());
    for (const ChatMessage &message : messages) {
        ChatBubble *bubble = kept.value(message.id);
        if (bubble && bubble->message() == message) {
            kept.remove(message.id);
        } else {
            const QUuid id = message.id;
            bubble = new ChatBubble(
                message, [this, id] { emit applyRequested(id); }, m_content);
        }
        bubbles.append(bubble);
    }
    for (ChatBubble *gone : std::as_const(kept)) {
        gone->hide();
        m_column->removeWidget(gone);
        gone->deleteLater();
    }
    for (qsizetype i = 0; i < bubbles.size(); ++i) {
        m_column->removeWidget(bubbles[i]);
        m_column->insertWidget(int(i), bubbles[i]);
        bubbles[i]->setVisible(true);
    }
    m_bubbles = bubbles;
    m_loading = loading;
    m_empty->setVisible(messages.isEmpty());
    // With no messages the empty state shows instead, even while a request runs.
    m_thinking->setVisible(loading && !messages.isEmpty());
    if (countChanged && m_shownOnce)
        QTimer::singleShot(0, this, &ChatMessageList::scrollToBottom);
    m_shownOnce = true;
}

void ChatMessageList::scrollToBottom()
{
    // Runs once the list has its new rows and its final state, so it sees whether the
    // thinking row is still there.
    if (m_loading && m_thinking->isVisible())
        m_lastScrollTarget = QStringLiteral("loading");
    else if (!m_bubbles.isEmpty())
        m_lastScrollTarget = m_bubbles.last()->message().id.toString();
    else
        return;
    m_column->activate();
    const int width = viewport()->width();
    m_content->resize(width, std::max(viewport()->height(), m_content->heightForWidth(width)));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
