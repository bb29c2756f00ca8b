#pragma once

#include "ai/AIProvider.h"

#include <QStringList>

#include <optional>

// The offline back end: answers every request by fixed rules from the prompt and the
// knowledge base, without a network, a key or a model. It has no state; its tables are built
// once per process, so any number of requests may run at once on any threads.
//
// Implementation files: MockProvider.cpp (answers), MockProviderPrompt.cpp (reading a prompt),
// MockProviderStructures.cpp (the fixed analysis structures), MockProviderChat.cpp (the chat's
// rules); the knowledge base is OfflineKnowledgeBase.
class MockProvider : public AIProvider
{
public:
    // The analysis structures a prompt can ask for.
    enum class Structure { swot, comparison, timeline, prosAndCons, fiveWhys, decision };

    // What the prompt parser finds in a prompt.
    struct ParsedPrompt
    {
        QString topic; // title case; "My Topic" when nothing is found
        std::optional<qint64> count;
        std::optional<qint64> depth;
        std::optional<Structure> structure;

        friend bool operator==(const ParsedPrompt &, const ParsedPrompt &) = default;
    };

    static constexpr qint64 defaultCount = 5;
    static constexpr qint64 defaultDepth = 2;

    // The offline back end's one name, in every text that names it.
    static QString displayName() { return QStringLiteral("Smart (Offline)"); }
    QString name() const override { return displayName(); }
    bool requiresAPIKey() const override { return false; }

    // Computes the answer on a worker thread; never fails (a cancelled request ends cancelled).
    QFuture<AIOutcome<AIResponse>> generate(const AIRequest &request, const AICancellation &cancel) const override;
    QFuture<AIOutcome<QString>> chat(
        const QList<ChatMessage> &messages, const QString &mapContext, const AICancellation &cancel) const override;
    using AIProvider::generate;

    // The answer to a request, computed at once; rawText is "(offline)".
    static AIResponse answer(const AIRequest &request);
    // The chat reply to a conversation, computed at once from its last message: an expansion
    // or a map as JSON, a summary, advice, help, or else the map for the message itself.
    static QString chatReply(const QList<ChatMessage> &messages, const QString &mapContext);
    // The topic an expansion request names ("Topic" when none is found).
    static QString extractExpandTarget(const QString &text);
    // Whether the lower-cased text holds one of generateWords().
    static bool isGenerateRequest(const QString &text);
    static const QStringList &expandTriggers();
    static const QStringList &generateWords();
    // The map for a free-text prompt.
    static AITreeNode generateMap(const QString &prompt);
    static ParsedPrompt parsePrompt(const QString &prompt);

    static AITreeNode buildSWOT(const QString &topic);
    static AITreeNode buildComparison(const QString &prompt);
    static AITreeNode buildTimeline(const QString &topic, qint64 count);
    static AITreeNode buildProsAndCons(const QString &topic);
    static AITreeNode buildFiveWhys(const QString &topic);
    static AITreeNode buildDecision(const QString &topic);
    static AITreeNode buildGenericTree(const QString &topic, qint64 count, qint64 depth);
    static AITreeNode expandTopic(const QString &title);
    static AITreeNode suggestChildren(const QString &title, const QStringList &siblings);

    static const QStringList &timelinePhases();
    static const QStringList &fillerPhrases();
};
