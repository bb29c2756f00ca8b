#pragma once

#include <QList>
#include <QString>

#include <optional>

// The items of a topic's context menu, in order, for the topic's state: which appear and what
// each does. A missing action is a divider.
namespace TopicMenu {

enum class Action {
    expandWithAI,
    summarize,
    addSubtopic,
    duplicate,
    replaceImage,
    removeImage,
    addImage,
    toggleCollapse,
    deleteTopic,
};

struct Item
{
    QString label;
    std::optional<Action> action;
    QString symbol;
    bool destructive = false;

    friend bool operator==(const Item &, const Item &) = default;
};

QList<Item> items(bool hasImage, bool hasChildren, bool isCollapsed);

} // namespace TopicMenu
