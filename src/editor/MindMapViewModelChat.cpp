#include "editor/MindMapViewModel.h"

#include "ai/AIFutures.h"
#include "ai/AIService.h"
#include "ai/AITreeConverter.h"
#include "editor/ChatMapContext.h"
#include "editor/ChatReplyParser.h"

namespace {

const QString cancelledReply = QStringLiteral("Cancelled.");

} // namespace

void MindMapViewModel::setChatMessages(QList<ChatMessage> messages)
{
    m_chatMessages = std::move(messages);
    emit chatMessagesChanged();
}

ChatMessage MindMapViewModel::makeChatMessage(ChatRole role, const QString &content) const
{
    ChatMessage message;
    message.id = QUuid::createUuid();
    message.role = role;
    message.content = content;
    message.timestamp = now();
    return message;
}

QString MindMapViewModel::mapContextForChat() const
{
    const AIBranchWalks::Lookup lookup = [this](const QUuid &id) -> const Node * {
        const qsizetype i = indexOfNode(id);
        return i < 0 ? nullptr : &m_mindMap.nodes.at(i);
    };
    return ChatMapContext::truncated(
        ChatMapContext::outline(m_mindMap, treeInfo(), lookup, ChatMapContext::contextLimit));
}

void MindMapViewModel::sendChatMessage(const QString &text)
{
    m_chatMessages.append(makeChatMessage(ChatRole::user, text));
    m_chatIsLoading = true;
    const QString context = mapContextForChat();
    const QList<ChatMessage> history
        = m_chatMessages.mid(std::max<qsizetype>(0, m_chatMessages.size() - chatHistoryLimit));
    // A request still running is cancelled as its task is replaced: two answers racing for one
    // busy flag would leave the panel showing no request while one runs.
    m_chatTask = std::make_unique<ChatTask>();
    m_chatTask->id = m_nextChatTask++;
    const quint64 id = m_chatTask->id;
    const AICancellation cancel = m_chatTask->cancellation.flag();
    emit chatMessagesChanged();
    emit chatIsLoadingChanged();
    // The back end reads its key first (the keyring may ask for its password meanwhile). The
    // task starts from the event loop, so a cancel right after sending never reaches the back end.
    configureAIService([this, id, history, context, cancel](const QString &keyError) {
        if (!keyError.isNull())
            return finishChatTask(id, cancel, AIError::keyring(keyError));
        QMetaObject::invokeMethod(
            this, [this, id, history, context, cancel] { startChatTask(id, history, context, cancel); },
            Qt::QueuedConnection);
    });
}

void MindMapViewModel::startChatTask(quint64 id, QList<ChatMessage> history, QString context, AICancellation cancel)
{
    if (cancel.isCancelled() || !m_aiService)
        return finishChatTask(id, cancel, AIError::taskCancelled());
    std::shared_ptr<const AIProvider> provider = m_aiService->provider();
    auto reply = provider->chat(history, context, cancel);
    AIFutures::whenFinished<QString>(reply, this, [this, id, cancel, provider](AIOutcome<QString> outcome) {
        (void)provider; // kept until its answer is in
        finishChatTask(id, cancel, outcome);
    });
}

void MindMapViewModel::finishChatTask(quint64 id, const AICancellation &cancel, const AIOutcome<QString> &outcome)
{
    ChatMessage answer;
    // A cancelled request says so, whatever the back end made of being stopped.
    if (cancel.isCancelled() || (!outcome.ok() && outcome.error().kind() == AIError::Kind::taskCancelled)) {
        answer = makeChatMessage(ChatRole::assistant, cancelledReply);
    } else if (!outcome.ok()) {
        answer = makeChatMessage(ChatRole::assistant, QStringLiteral("Error: ") + outcome.error().description());
    } else if (std::optional<AITreeNode> tree = ChatReplyParser::parse(outcome.value())) {
        answer = makeChatMessage(ChatRole::assistant, ChatReplyParser::actionSummary(tree->title, tree->childList()));
        answer.actionNode = std::move(tree);
        answer.actionKind = ChatActionKind::generateMap;
    } else {
        answer = makeChatMessage(ChatRole::assistant, outcome.value());
    }
    m_chatMessages.append(answer);
    // Only the current request ends the busy state; a replaced or cancelled one has no say.
    const bool wasLoading = m_chatIsLoading;
    if (m_chatTask && m_chatTask->id == id)
        m_chatIsLoading = false;
    emit chatMessagesChanged();
    if (wasLoading != m_chatIsLoading)
        emit chatIsLoadingChanged();
}

void MindMapViewModel::cancelChat()
{
    m_chatTask.reset(); // cancels it
    m_chatIsLoading = false;
    emit chatIsLoadingChanged();
}

void MindMapViewModel::applyChatAction(const QUuid &messageId)
{
    const auto message = std::find_if(m_chatMessages.cbegin(), m_chatMessages.cend(),
        [&messageId](const ChatMessage &m) { return m.id == messageId; });
    if (message == m_chatMessages.cend() || !message->actionNode)
        return refuseEdit();
    const qsizetype index = message - m_chatMessages.cbegin();
    const AITreeNode tree = *message->actionNode;
    const QUuid parent = m_selectedNodeIDs.first();
    if (message->actionKind == ChatActionKind::expandNode && hasNode(parent) && !tree.childList().isEmpty()) {
        // Children merged under a topic: an edit of the open document.
        m_chatMessages[index].actionApplied = true;
        applyChatExpansion(tree, parent);
        setDirty(true);
        emit chatMessagesChanged();
        return;
    }
    // A whole map opens as a new document; the reply counts as applied once it is open.
    const Size size = aiCanvasSize();
    const AITreeConverter converter { size, MindMap::Layout::radial, m_mindMap.canvas.themeId, &settings() };
    openMadeMap(converter.convert(tree), size, [this, messageId] {
        for (ChatMessage &m : m_chatMessages)
            if (m.id == messageId)
                m.actionApplied = true;
        emit chatMessagesChanged();
    });
}

void MindMapViewModel::applyChatExpansion(const AITreeNode &tree, const QUuid &parent)
{
    saveUndoState(false);
    const AITreeConverter converter { aiCanvasSize(), MindMap::Layout::tree, m_mindMap.canvas.themeId, &settings() };
    MindMap map = m_mindMap;
    const qsizetype firstNew = map.nodes.size();
    converter.mergeChildren(tree.childList(), map, parent, treeInfo().depth.value(parent, 0));
    map.updatedAt = now();
    commitWithAppendedNodes(std::move(map), firstNew);
}
