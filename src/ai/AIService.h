#pragma once

#include "ai/AICancellation.h"
#include "ai/AIOutcome.h"
#include "ai/AIProvider.h"
#include "ai/AITreeNode.h"
#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class SettingsStore;

// The front end of AI requests: builds the request for generating a map, expanding a topic
// or summarising a branch, runs it on the current back end, publishes what it is doing, and
// turns a generated tree into a map. It lives on the main thread; the results and failures
// come back there. It neither retries nor falls back: a failure is published and passed on.
class AIService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString progress READ progress NOTIFY progressChanged)

public:
    explicit AIService(std::shared_ptr<const AIProvider> provider, QObject *parent = nullptr);

    bool isGenerating() const { return m_isGenerating; }
    // The description of the last failure; null when there is none.
    QString error() const { return m_error; }
    QString progress() const { return m_progress; }

    // The back end the next operation uses; operations already running keep theirs.
    const std::shared_ptr<const AIProvider> &provider() const { return m_provider; }
    void setProvider(std::shared_ptr<const AIProvider> provider);
    // Where the converter reads "defaultTheme"; the process-wide settings when null.
    void setSettingsStore(const SettingsStore *settings) { m_settings = settings; }

    // A whole new map for the prompt, laid out for the canvas size and themed.
    QFuture<AIOutcome<MindMap>> generateMap(const QString &prompt, Size canvasSize, MindMap::Layout layout,
        const std::optional<QString> &themeId, const AICancellation &cancel = AICancellation());
    // The proposed sub-topics of a topic (possibly none); path is its ancestry as the caller
    // writes it.
    QFuture<AIOutcome<QList<AITreeNode>>> expandNode(
        const QString &title, const QString &path, const AICancellation &cancel = AICancellation());
    // The summary of a branch from its titles and notes (parallel lists, the branch's topic first).
    QFuture<AIOutcome<QString>> summarize(
        const QStringList &titles, const QStringList &notes, const AICancellation &cancel = AICancellation());

signals:
    void isGeneratingChanged();
    void errorChanged();
    void progressChanged();

private:
    // Publishes the start, runs the request, then hands the reply to `result` (on this
    // thread) and publishes the end or the failure.
    template <typename T>
    QFuture<AIOutcome<T>> run(const AIRequest &request, const QString &progress, const AICancellation &cancel,
        std::function<AIOutcome<T>(const AIResponse &)> result);
    void publishStart(const QString &progress);
    void publishEnd(const std::optional<AIError> &failure);

    std::shared_ptr<const AIProvider> m_provider;
    const SettingsStore *m_settings = nullptr;
    bool m_isGenerating = false;
    QString m_error;
    QString m_progress;
};
