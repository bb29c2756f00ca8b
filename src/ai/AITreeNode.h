#pragma once

#include "ai/AIOutcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A proposed subtree of titles and notes: what a back end answers with. Its JSON form
// {"title": ..., "notes": ..., "children": [...]} is what the language models are asked for.
//
// An absent notes or children differs from an empty one; consumers read both alike. Copies
// share their children. Deep trees are destroyed, compared and written without recursion.
struct AITreeNode
{
    QString title;
    std::optional<QString> notes;
    std::optional<QList<AITreeNode>> children;

    // Bounds on a tree read from a reply. No model writes anything near them; past them a
    // reply is refused instead of being turned into a map nobody asked for.
    static constexpr qsizetype maxJsonBytes = 16 * 1024 * 1024;
    static constexpr qsizetype maxNodeCount = 20000;
    static constexpr int maxDepth = 200;

    AITreeNode() = default;
    explicit AITreeNode(
        QString title, std::optional<QString> notes = std::nullopt, std::optional<QList<AITreeNode>> children = {});
    AITreeNode(const AITreeNode &) = default;
    AITreeNode(AITreeNode &&) noexcept = default;
    AITreeNode &operator=(const AITreeNode &) = default;
    AITreeNode &operator=(AITreeNode &&) noexcept = default;
    ~AITreeNode();

    // A leaf with only a title.
    static AITreeNode leaf(const QString &title) { return AITreeNode(title); }
    // A node with the given children (an empty list stays a present, empty list).
    static AITreeNode withChildren(const QString &title, QList<AITreeNode> children);

    // Reads the JSON form: "title" must be a string; "notes" a string, null or missing;
    // "children" an array of objects of this form, null or missing; other keys are ignored.
    // Any failing element fails the whole tree. Fails with a JSON error naming the fault.
    // Strict JSON: well-formed UTF-8, no trailing text; a byte order mark is allowed.
    static AIOutcome<AITreeNode> fromJson(QByteArrayView json);
    // The compact JSON form, UTF-8; notes and children only when present.
    QByteArray toJson() const;

    // children, or an empty list when absent.
    QList<AITreeNode> childList() const { return children.value_or(QList<AITreeNode>()); }
    // The topics in this tree, counting at most up to `stopAfter` + 1.
    qsizetype nodeCount(qsizetype stopAfter = maxNodeCount) const;

    friend bool operator==(const AITreeNode &a, const AITreeNode &b);
};
