#pragma once

#include "ai/AITreeNode.h"
#include "model/EnumText.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// Who wrote a chat message; the texts are the roles the chat APIs take.
enum class ChatRole { user, assistant };

template <> struct EnumTexts<ChatRole>
{
    static constexpr std::array<std::pair<ChatRole, const char *>, 2> cases { {
        { ChatRole::user, "user" },
        { ChatRole::assistant, "assistant" },
    } };
};

// What applying a message's proposed tree does: replace the map, or add under the selected topic.
enum class ChatActionKind { generateMap, expandNode };

// One entry of the chat with the AI back end; its identity is id.
struct ChatMessage
{
    QUuid id;
    ChatRole role = ChatRole::user;
    QString content;
    QDateTime timestamp;
    std::optional<AITreeNode> actionNode; // the tree an assistant reply proposes
    ChatActionKind actionKind = ChatActionKind::generateMap;
    bool actionApplied = false;

    // Only the identity and whether the action was applied take part.
    friend bool operator==(const ChatMessage &a, const ChatMessage &b)
    {
        return a.id == b.id && a.actionApplied == b.actionApplied;
    }
};
