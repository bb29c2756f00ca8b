/*
 * Answers offline requests. generate and chat copy their arguments into a QtConcurrent task, which
 * checks cancellation once and then calls the static answer or chatReply. answer chooses by the
 * request's kind. Map generation parses the prompt and picks a structure builder. Generic trees,
 * expansions and suggestions are passed on to the shared OfflineKnowledgeBase.
 */
#include "ai/MockProvider.h"

#include "ai/AIFutures.h"
#include "ai/OfflineKnowledgeBase.h"
#include "ai/OfflineText.h"

#include <QtConcurrent/QtConcurrentRun>

QFuture<AIOutcome<AIResponse>> MockProvider::generate(const AIRequest &request, const AICancellation &cancel) const
{
    // The lambda captures its arguments by value, so the worker thread works on its own copies.
    return QtConcurrent::run([request, cancel]() -> AIOutcome<AIResponse> {
        // Cancellation is checked only before the work starts, so a request cancelled during the
        // computation still gets its answer.
        if (cancel.isCancelled())
            return AIError::taskCancelled();
        return answer(request);
    });
}

QFuture<AIOutcome<QString>> MockProvider::chat(
    const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const
{
    return QtConcurrent::run([messages, mapContext, cancel]() -> AIOutcome<QString> {
        if (cancel.isCancelled())
            return AIError::taskCancelled();
        return chatReply(messages, mapContext);
    });
}

AIResponse MockProvider::answer(const AIRequest &request)
{
    // Every response carries this same raw text, whatever its kind.
    const QString raw = QStringLiteral("(offline)");
    switch (request.kind) {
    case AIRequest::Kind::generateMap:
        return { generateMap(request.prompt), raw };
    case AIRequest::Kind::expandNode:
        return { expandTopic(request.title), raw };
    case AIRequest::Kind::suggestChildren:
        return { suggestChildren(request.title, request.siblings), raw };
    case AIRequest::Kind::summarizeBranch: {
        // Example: titles "A" and "B" give a node "Summary" whose notes read "This branch covers:
        // A, B."
        AITreeNode summary(QStringLiteral("Summary"));
        summary.notes
            = QStringLiteral("This branch covers: ") + request.titles.join(QStringLiteral(", ")) + QLatin1Char('.');
        return { summary, raw };
    }
    case AIRequest::Kind::rewriteTitles: {
        QList<AITreeNode> children;
        // Each title becomes one leaf in sentence case, in the original order, under a node named
        // "Rewritten".
        for (const QString &title : request.titles)
            children.append(AITreeNode::leaf(OfflineText::sentenceCase(title)));
        return { AITreeNode::withChildren(QStringLiteral("Rewritten"), children), raw };
    }
    }
    // Reached only for a kind value that none of the switch's cases names.
    return { AITreeNode(QStringLiteral("My Topic")), raw };
}

AITreeNode MockProvider::generateMap(const QString &prompt)
{
    const ParsedPrompt parsed = parsePrompt(prompt);
    if (!parsed.structure)
        return buildGenericTree(parsed.topic, parsed.count.value_or(defaultCount), parsed.depth.value_or(defaultDepth));
    switch (*parsed.structure) {
    case Structure::swot:
        return buildSWOT(parsed.topic);
    case Structure::comparison:
        // Comparison is given the whole prompt rather than the parsed topic.
        return buildComparison(prompt);
    case Structure::timeline:
        // A timeline uses only the count; any depth found in the prompt is ignored.
        return buildTimeline(parsed.topic, parsed.count.value_or(defaultCount));
    case Structure::prosAndCons:
        return buildProsAndCons(parsed.topic);
    case Structure::fiveWhys:
        return buildFiveWhys(parsed.topic);
    case Structure::decision:
        return buildDecision(parsed.topic);
    }
    // Reached only for a structure value the switch does not name; it uses the defaults even when
    // the prompt gave a count or depth.
    return buildGenericTree(parsed.topic, defaultCount, defaultDepth);
}

AITreeNode MockProvider::buildGenericTree(const QString &topic, qint64 count, qint64 depth)
{
    // All three of these helpers hold no logic of their own and return what the shared knowledge
    // base gives.
    return OfflineKnowledgeBase::shared().buildGenericTree(topic, count, depth);
}

AITreeNode MockProvider::expandTopic(const QString &title)
{
    return OfflineKnowledgeBase::shared().expandTopic(title);
}

AITreeNode MockProvider::suggestChildren(const QString &title, const QStringList &siblings)
{
    return OfflineKnowledgeBase::shared().suggestChildren(title, siblings);
}
