#include "editor/ChatMapContext.h"

#include "ai/AIProviderError.h"
#include "model/MindMap.h"

#include <QSet>

#include <utility>
#include <vector>

namespace ChatMapContext {

namespace {

// Whether text has more than limit user-perceived characters.
bool isLongerThan(const QString &text, qsizetype limit)
{
    return text.size() > limit && AIProviderError::firstCharacters(text, limit).size() < text.size();
}

} // namespace

QString outline(const MindMap &map, const TreeInfo &info, const AIBranchWalks::Lookup &lookup,
    std::optional<qsizetype> characterLimit)
{
    QString text
        = QStringLiteral("Title: ") + map.title + QStringLiteral("\nNodes: ") + QString::number(map.nodes.size());
    // A text of n code units has at most n characters, so they are counted only once the text
    // has outgrown a budget that doubles each time, which keeps the counting linear.
    qsizetype budget = characterLimit.value_or(0);
    QSet<QUuid> visited;
    std::vector<std::pair<QUuid, int>> pending; // topic and depth, the next one last
    const QList<QUuid> &roots = info.roots.toList();
    for (auto root = roots.crbegin(); root != roots.crend(); ++root)
        pending.emplace_back(*root, 0);
    while (!pending.empty()) {
        if (characterLimit && text.size() > budget) {
            if (isLongerThan(text, *characterLimit))
                break;
            budget = std::max(budget, text.size()) * 2;
        }
        const auto [id, depth] = pending.back();
        pending.pop_back();
        if (visited.contains(id))
            continue;
        visited.insert(id);
        const Node *topic = lookup(id);
        if (!topic)
            continue;
        text += QLatin1Char('\n') + QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("- ") + topic->title;
        if (!topic->notes.isEmpty())
            text
                += QStringLiteral(" [") + AIProviderError::firstCharacters(topic->notes, notesLimit) + QLatin1Char(']');
        const auto children = info.children.constFind(id);
        if (children == info.children.cend())
            continue;
        for (qsizetype i = children->size() - 1; i >= 0; --i)
            if (!visited.contains(children->at(i)))
                pending.emplace_back(children->at(i), depth + 1);
    }
    return text;
}

QString truncated(const QString &text, qsizetype limit)
{
    const QString front = AIProviderError::firstCharacters(text, limit);
    if (front.size() == text.size())
        return text;
    return front + truncationMark;
}

} // namespace ChatMapContext
