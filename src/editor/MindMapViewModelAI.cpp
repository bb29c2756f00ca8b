/*
 * Runs the view model's AI requests: generating a whole map, expanding a topic with new children,
 * and summarizing a branch into a topic's notes. Each entry point registers a request with
 * beginAIRequest and then waits for configureAIService, which may read the provider's key
 * asynchronously, before the request goes out. The callbacks close the request with endAIRequest
 * under the same id. The document generation is captured at the start and compared in each
 * callback, so an answer for a map that has since been replaced only ends its request. Edits copy
 * m_mindMap, save an undo state and commit the copy, while generated maps open through
 * openMadeMap, which fits the view afterwards.
 */
#include "editor/MindMapViewModel.h"

#include "ai/AIFutures.h"
#include "ai/AIProviderChoice.h"
#include "ai/AIService.h"
#include "ai/AITreeConverter.h"
#include "ai/KeyStore.h"
#include "ai/KeychainStore.h"
#include "ai/MockProvider.h"
#include "editor/AIBranchWalks.h"
#include "editor/DocumentViewState.h"
#include "editor/GeneratedMapFit.h"

#include <QPointer>

namespace {

// Returns a lookup from an id to the node in vm's current map, or null when the id is not found.
// It captures vm by reference, so it must not outlive vm, and each pointer it returns is valid
// only until the node list changes.
AIBranchWalks::Lookup lookupIn(const MindMapViewModel &vm)
{
    return [&vm](const QUuid &id) -> const Node * {
        const qsizetype i = vm.indexOfNode(id);
        return i < 0 ? nullptr : &vm.mindMap().nodes.at(i);
    };
}

} // namespace

const KeyStore &MindMapViewModel::keyStore() const
{
    // An injected store, when set, takes the place of the shared keychain.
    return m_keyStore ? *m_keyStore : KeychainStore::shared();
}

// Calls ready with a null string once a provider is installed, or with the read error when the key
// could not be read. An injected provider source wins. A setting without a key account is made at
// once without a key. Otherwise the key is read asynchronously.
void MindMapViewModel::configureAIService(AIServiceReady ready)
{
    const auto done = [ready](const QString &keyError) {
        if (ready)
            ready(keyError);
    };
    if (m_aiProviderSource) {
        useAIProvider(m_aiProviderSource());
        return done(QString());
    }
    const QString setting = AIProviderChoice::setting(settings());
    const std::optional<QString> account = AIProviderChoice::keyAccount(setting);
    if (!account) {
        useAIProvider(AIProviderChoice::make(setting, QString(), settings()));
        return done(QString());
    }
    // The key read may finish after this object is destroyed. The guard then returns silently, so
    // ready is never called in that case.
    const QPointer<MindMapViewModel> self(this);
    keyStore().startRead(*account, [self, setting, done](const KeyStore::Read &read) {
        if (!self)
            return;
        // A key that could not be read is not a missing one: nothing goes to the offline
        // generator in its place, the request says why it was not sent.
        if (read.failed())
            return done(read.error);
        self->useAIProvider(AIProviderChoice::make(setting, read.key, self->settings()));
        done(QString());
    });
}

// The first call creates a service owned by this object and emits aiServiceChanged. Later calls
// only swap the provider, so the service object stays the same.
void MindMapViewModel::useAIProvider(std::shared_ptr<const AIProvider> provider)
{
    if (m_aiService) {
        m_aiService->setProvider(std::move(provider));
        return;
    }
    m_aiService = new AIService(std::move(provider), this);
    m_aiService->setSettingsStore(&settings());
    emit aiServiceChanged();
}

std::shared_ptr<AIService> MindMapViewModel::makeOfflineAIService() const
{
    std::shared_ptr<const AIProvider> provider
        = m_offlineAIProviderSource ? m_offlineAIProviderSource() : std::make_shared<MockProvider>();
    // Released from inside its own callbacks, so it is deleted once they have returned.
    std::shared_ptr<AIService> service(new AIService(std::move(provider)), [](AIService *s) { s->deleteLater(); });
    service->setSettingsStore(&settings());
    return service;
}

Size MindMapViewModel::aiCanvasSize() const
{
    // Falls back to the default size while no canvas size has been reported.
    if (lastKnownCanvasSize)
        return Size(lastKnownCanvasSize->width(), lastKnownCanvasSize->height());
    return defaultAICanvasSize;
}

quint64 MindMapViewModel::beginAIRequest(const QString &progress)
{
    // Ids only grow, so removing by id in endAIRequest touches just this request, even when
    // several overlap.
    const quint64 id = m_nextAIRequest++;
    m_runningAIRequests.append({ id, progress });
    m_aiIsGenerating = true;
    m_aiProgress = progress;
    // A new request clears any error left by an earlier one.
    m_aiError = QString();
    emit aiIsGeneratingChanged();
    emit aiProgressChanged();
    emit aiErrorChanged();
    return id;
}

// A null error leaves the current error as it is. An empty non-null string replaces it. With A
// then B running, ending B shows A's progress again, and generating turns off only when the list
// is empty.
void MindMapViewModel::endAIRequest(quint64 id, const QString &error)
{
    // An unknown id removes nothing, but the status below is still refreshed.
    m_runningAIRequests.removeIf([id](const RunningAIRequest &r) { return r.id == id; });
    if (!error.isNull()) {
        m_aiError = error;
        emit aiErrorChanged();
    }
    if (!m_runningAIRequests.isEmpty()) {
        // Another request still runs: its progress shows again.
        m_aiProgress = m_runningAIRequests.last().progress;
        emit aiProgressChanged();
        return;
    }
    m_aiIsGenerating = false;
    m_aiProgress = QString();
    emit aiIsGeneratingChanged();
    emit aiProgressChanged();
}

void MindMapViewModel::fitViewToGeneratedMap(const MindMap &map, Size requestSize)
{
    // A reported canvas size wins over the size captured when the request began. A fit that yields
    // no view leaves zoom and offset unchanged.
    const Size canvas = lastKnownCanvasSize ? aiCanvasSize() : requestSize;
    const std::optional<GeneratedMapFit::View> view = GeneratedMapFit::fit(map, canvas);
    if (!view)
        return;
    setCanvasZoom(view->zoom);
    setCanvasOffset(view->offset.toQSizeF());
}

void MindMapViewModel::generateMap(const QString &prompt, MindMap::Layout layout)
{
    const Size size = aiCanvasSize();
    const quint64 request = beginAIRequest(QStringLiteral("Generating map..."));
    const quint64 document = m_documentGeneration;
    const AICancellation cancel = m_aiCancellation.flag();
    configureAIService([=, this](const QString &keyError) {
        if (!keyError.isNull())
            return endAIRequest(request, keyError);
        if (document != m_documentGeneration)
            return endAIRequest(request); // the map it was asked for is gone
        // The provider's name is taken before the request, for the notice shown if this attempt
        // fails.
        const QString asked = m_aiService->provider() ? m_aiService->provider()->name() : QString();
        auto firstAttempt = m_aiService->generateMap(prompt, size, layout, m_mindMap.canvas.themeId, cancel);
        AIFutures::whenFinished<MindMap>(firstAttempt, this, [=, this](AIOutcome<MindMap> first) {
            // When the document has changed, this still goes through applyGeneratedMap with an
            // empty map, which ends the request and then drops the map because the generations
            // differ.
            if (first.ok() || document != m_documentGeneration)
                return applyGeneratedMap(request, document, size, first.ok() ? first.takeValue() : MindMap());
            // Whatever went wrong, the offline generator gets one more try, so a map still comes;
            // the user is told it is not the answer they asked for, and why.
            const QString notice = QStringLiteral("This map was made offline because %1 could not answer: %2")
                                       .arg(asked, first.error().description());
            // A separate service is made for each retry and captured by the callback below, so it
            // lives until the retry ends.
            const std::shared_ptr<AIService> offline = makeOfflineAIService();
            auto retry = offline->generateMap(prompt, size, layout, m_mindMap.canvas.themeId, cancel);
            AIFutures::whenFinished<MindMap>(retry, this, [=, this](AIOutcome<MindMap> second) {
                (void)offline; // kept until the retry has ended
                // If the offline try also fails, its own error is shown, not the first provider's.
                if (second.ok())
                    applyGeneratedMap(request, document, size, second.takeValue(), notice);
                else
                    endAIRequest(request, second.error().description());
            });
        });
    });
}

void MindMapViewModel::applyGeneratedMap(quint64 request, quint64 document, Size size, MindMap map, QString notice)
{
    // The request ends first, so it is closed even when the result is then discarded.
    endAIRequest(request);
    if (document != m_documentGeneration)
        return; // the map it was asked for is gone
    if (notice.isNull())
        return openMadeMap(std::move(map), size);
    // The notice is set from the open callback, so it appears only once the map is open, which
    // through a document opener may happen later.
    QPointer<MindMapViewModel> self(this);
    openMadeMap(std::move(map), size, [self, notice] {
        if (self)
            self->setAIError(notice);
    });
}

// With a document opener installed, the map goes there and the fit step runs as its continuation.
// Otherwise this model replaces its own map, drops undo history and save location, marks the map
// dirty, and then fits.
void MindMapViewModel::openMadeMap(MindMap map, Size size, std::function<void()> opened)
{
    QPointer<MindMapViewModel> self(this);
    auto fitted = [self, size, opened = std::move(opened)] {
        if (!self)
            return;
        // This fits whatever map the model holds when the continuation runs, since the map passed
        // in has been moved away.
        self->fitViewToGeneratedMap(self->m_mindMap, size);
        if (opened)
            opened();
    };
    if (m_newDocumentOpener) {
        m_newDocumentOpener(std::move(map), std::move(fitted));
        return;
    }
    // Nothing of the old map's view (selection, collapse, lens, presentation, search) carries over.
    DocumentViewState::clear(*this);
    setMindMap(std::move(map));
    clearHistory();
    clearSaveLocation();
    setDirty(true);
    fitted();
}

void MindMapViewModel::expandNodeWithAI(const QUuid &idArgument)
{
    // A null argument falls back to the first id the selection yields. When neither gives an
    // existing node, the edit is refused.
    const QUuid id = !idArgument.isNull() ? idArgument
        : m_selectedNodeIDs.isEmpty()     ? QUuid()
                                          : *m_selectedNodeIDs.begin();
    const std::optional<Node> topic = id.isNull() ? std::nullopt : nodeWithID(id);
    if (!topic)
        return refuseEdit();
    const QString path = AIBranchWalks::ancestry(id, treeInfo(), lookupIn(*this)).join(QStringLiteral(" > "));
    const Size size = aiCanvasSize();
    // For a topic titled "Ideas" the progress reads "Expanding Ideas...".
    const quint64 request = beginAIRequest(QStringLiteral("Expanding ") + topic->title + QStringLiteral("..."));
    const quint64 document = m_documentGeneration;
    configureAIService([=, this](const QString &keyError) {
        if (!keyError.isNull())
            return endAIRequest(request, keyError);
        // The topic is a snapshot taken before the key read. Its title names the request and the
        // error even if the node changed meanwhile.
        expandNodeWith(request, document, id, *topic, path, size);
    });
}

void MindMapViewModel::expandNodeWith(
    quint64 request, quint64 document, const QUuid &id, const Node &topic, const QString &path, Size size)
{
    auto reply = m_aiService->expandNode(topic.title, path, m_aiCancellation.flag());
    AIFutures::whenFinished<QList<AITreeNode>>(reply, this, [=, this](AIOutcome<QList<AITreeNode>> outcome) {
        // The checks run in order: same document, successful reply, topic still present, and a
        // non-empty proposal.
        if (document != m_documentGeneration)
            return endAIRequest(request);
        if (!outcome.ok())
            return endAIRequest(request, outcome.error().description());
        if (!hasNode(id)) {
            refuseEdit();
            return endAIRequest(
                request, QStringLiteral("Could not expand \"%1\": the topic was deleted meanwhile.").arg(topic.title));
        }
        if (outcome.value().isEmpty())
            return endAIRequest(request); // nothing proposed, nothing to undo
        const AITreeConverter converter { size, MindMap::Layout::tree, m_mindMap.canvas.themeId, &settings() };
        MindMap map = m_mindMap;
        // Nodes appended after this index are the new ones. With 12 nodes already present, the
        // children start at index 12.
        const qsizetype firstNew = map.nodes.size();
        // The parent's depth defaults to 0 when the tree info has no entry for it.
        converter.mergeChildren(outcome.value(), map, id, treeInfo().depth.value(id, 0));
        map.updatedAt = now();
        // The undo state is saved only after every check has passed, so a refused or empty reply
        // leaves no undo step.
        saveUndoState(false);
        commitWithAppendedNodes(std::move(map), firstNew);
        setDirty(true);
        endAIRequest(request);
    });
}

void MindMapViewModel::summarizeNode(const QUuid &id)
{
    // Unlike expandNodeWithAI there is no fallback to the selection: an unknown id is refused.
    const std::optional<Node> topic = nodeWithID(id);
    if (!topic)
        return refuseEdit();
    // The branch is read now, so the summary covers the branch as it was when requested.
    const AIBranchWalks::Content branch = AIBranchWalks::branch(id, treeInfo(), lookupIn(*this));
    const quint64 request = beginAIRequest(QStringLiteral("Summarizing..."));
    const quint64 document = m_documentGeneration;
    configureAIService([=, this](const QString &keyError) {
        if (!keyError.isNull())
            return endAIRequest(request, keyError);
        summarizeNodeWith(request, document, id, *topic, branch);
    });
}

void MindMapViewModel::summarizeNodeWith(
    quint64 request, quint64 document, const QUuid &id, const Node &topic, const AIBranchWalks::Content &branch)
{
    auto reply = m_aiService->summarize(branch.titles, branch.notes, m_aiCancellation.flag());
    AIFutures::whenFinished<QString>(reply, this, [=, this](AIOutcome<QString> outcome) {
        if (document != m_documentGeneration)
            return endAIRequest(request);
        if (!outcome.ok())
            return endAIRequest(request, outcome.error().description());
        // The index is looked up again because the node list may have changed while the request
        // ran.
        const qsizetype i = indexOfNode(id);
        if (i < 0) {
            refuseEdit();
            return endAIRequest(request,
                QStringLiteral("Could not summarize \"%1\": the topic was deleted meanwhile.").arg(topic.title));
        }
        MindMap map = m_mindMap;
        // The summary replaces any existing notes.
        map.nodes.mutableAt(i).notes = outcome.value();
        map.updatedAt = now();
        saveUndoState(false);
        commitMap(std::move(map), Kept::nodesAndTree);
        setDirty(true);
        endAIRequest(request);
    });
}
