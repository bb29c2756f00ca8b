/*
 * Every operation takes the same path: run publishes the start, asks the current back end for a
 * reply, converts the reply into the caller's result type, publishes the end or the failure, and
 * completes the returned future. The shared state is the three published properties. The error is
 * cleared only when an operation starts, so the last failure stays readable until the next one.
 */
#include "ai/AIService.h"

#include "ai/AIFutures.h"
#include "ai/AITreeConverter.h"

AIService::AIService(std::shared_ptr<const AIProvider> provider, QObject *parent)
    : QObject(parent)
    , m_provider(std::move(provider))
{
}

void AIService::setProvider(std::shared_ptr<const AIProvider> provider)
{
    m_provider = std::move(provider);
}

void AIService::publishStart(const QString &progress)
{
    m_isGenerating = true;
    m_progress = progress;
    // Each start clears the previous failure, so the error shown always belongs to the latest
    // operation.
    m_error = QString();
    emit isGeneratingChanged();
    emit progressChanged();
    emit errorChanged();
}

void AIService::publishEnd(const std::optional<AIError> &failure)
{
    if (failure) {
        m_error = failure->description();
        emit errorChanged();
    }
    m_isGenerating = false;
    m_progress = QString();
    emit isGeneratingChanged();
    emit progressChanged();
}

template <typename T>
QFuture<AIOutcome<T>> AIService::run(const AIRequest &request, const QString &progress, const AICancellation &cancel,
    std::function<AIOutcome<T>(const AIResponse &)> result)
{
    publishStart(progress);
    AIFutures::SharedPromise<T> promise;
    // With no back end, the future completes at once with a network-kind failure, after the same
    // start and end publication a real request gets.
    if (!m_provider) {
        const AIError failure = AIError::network(QStringLiteral("No AI back end is configured."));
        publishEnd(failure);
        promise.finish(failure);
        return promise.future();
    }
    // The continuation is tied to this object, and the promise copy captured here is what
    // completes the future returned below.
    AIFutures::whenFinished<AIResponse>(m_provider->generate(request, cancel), this,
        [this, promise, result = std::move(result)](AIOutcome<AIResponse> reply) {
            // A back-end failure is passed through unchanged. Only a successful reply reaches the
            // conversion, which may still fail on its own, as with an oversized tree.
            AIOutcome<T> outcome = reply.ok() ? result(reply.value()) : AIOutcome<T>(reply.error());
            publishEnd(outcome.ok() ? std::nullopt : std::optional<AIError>(outcome.error()));
            promise.finish(std::move(outcome));
        });
    return promise.future();
}

QFuture<AIOutcome<MindMap>> AIService::generateMap(const QString &prompt, Size canvasSize, MindMap::Layout layout,
    const std::optional<QString> &themeId, const AICancellation &cancel)
{
    // The converter is built now, so the canvas size, layout, theme and settings pointer are those
    // of this call.
    const AITreeConverter converter { canvasSize, layout, themeId, m_settings };
    return run<MindMap>(AIRequest::generateMap(prompt), QStringLiteral("Generating map..."), cancel,
        [converter](const AIResponse &response) -> AIOutcome<MindMap> {
            // Every back end's tree is bounded, not only the ones read from JSON.
            if (response.treeNode.nodeCount() > AITreeNode::maxNodeCount)
                return AIError::json(
                    QStringLiteral("The AI reply holds more than %1 topics.").arg(AITreeNode::maxNodeCount));
            // nodeCount stops after maxNodeCount + 1, so a tree of 20000 topics passes and one of
            // 20001 or more is refused without walking the rest.
            return converter.convert(response.treeNode);
        });
}

QFuture<AIOutcome<QList<AITreeNode>>> AIService::expandNode(
    const QString &title, const QString &path, const AICancellation &cancel)
{
    // Only the reply root's direct children are returned. The root's own title and notes are
    // dropped, and absent children give an empty success.
    return run<QList<AITreeNode>>(AIRequest::expandNode(title, path),
        QStringLiteral("Expanding ") + title + QStringLiteral("..."), cancel,
        [](const AIResponse &response) -> AIOutcome<QList<AITreeNode>> { return response.treeNode.childList(); });
}

QFuture<AIOutcome<QString>> AIService::summarize(
    const QStringList &titles, const QStringList &notes, const AICancellation &cancel)
{
    return run<QString>(AIRequest::summarizeBranch(titles, notes), QStringLiteral("Summarizing..."), cancel,
        [](const AIResponse &response) -> AIOutcome<QString> {
            // A reply without notes yields its title as the summary.
            return response.treeNode.notes.value_or(response.treeNode.title);
        });
}
