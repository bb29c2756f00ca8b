#pragma once

#include "ai/AITreeNode.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The offline generator's store of topic templates: 118 keywords, each with its list of
// sub-topic titles, and the generic lists used when no keyword fits. Built once, on first
// use, and only read afterwards, so any thread may use it at any time.
class OfflineKnowledgeBase
{
public:
    struct Entry
    {
        QString key; // lower case
        QStringList titles;
    };
    // A branch of the generic template with its leaves.
    struct TemplateRow
    {
        QString title;
        QStringList leaves;
    };

    static const OfflineKnowledgeBase &shared();

    // Every keyword with its titles, in one fixed order.
    const QList<Entry> &entries() const { return m_entries; }
    // The titles of a keyword (exact, lower case), or nullptr.
    const QStringList *titles(const QString &key) const;
    // The keyword that fits a topic best: the most of its words occur in the lower-cased
    // topic, also inside longer words. Ties go to the key with more of its words standing as
    // whole words of the topic, then to the one with fewer words missing from it, then to the
    // one met earliest in the topic, then to the first in the fixed order. None when no keyword has a word in the
    // topic.
    std::optional<QString> bestKey(const QString &topic) const;

    static const QList<TemplateRow> &fallbackTemplate();
    static const QStringList &expandFallback();
    static const QStringList &suggestionFallback();

    // A map of at most two levels for topic: the first `count` titles of the best keyword,
    // each with the first three titles of its own keyword when depth is 2 or more; the
    // generic template when no keyword fits.
    AITreeNode buildGenericTree(const QString &topic, qint64 count, qint64 depth) const;
    // Children for a topic: the whole list of its keyword, or the generic expansion.
    AITreeNode expandTopic(const QString &title) const;
    // Up to five titles of the topic's keyword (or the generic suggestions) that no sibling
    // has already, compared without case.
    AITreeNode suggestChildren(const QString &title, const QStringList &siblings) const;

private:
    OfflineKnowledgeBase();

    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};
