#pragma once

#include <QString>
#include <QStringList>

// One request to an AI back end: its kind and the payload that kind carries, with the
// prompts the language models receive for it (AIRequestPrompts.cpp).
struct AIRequest
{
    enum class Kind { generateMap, expandNode, suggestChildren, summarizeBranch, rewriteTitles };

    Kind kind = Kind::generateMap;
    QString prompt; // generateMap
    QString title; // expandNode, suggestChildren
    QString path; // expandNode: the topic's ancestry as the caller writes it
    QStringList siblings; // suggestChildren
    QStringList titles; // summarizeBranch, rewriteTitles
    QStringList notes; // summarizeBranch, parallel to titles

    static AIRequest generateMap(const QString &prompt);
    static AIRequest expandNode(const QString &title, const QString &path);
    static AIRequest suggestChildren(const QString &title, const QStringList &siblings);
    static AIRequest summarizeBranch(const QStringList &titles, const QStringList &notes);
    static AIRequest rewriteTitles(const QStringList &titles);

    // The system prompt of this request's kind.
    QString systemPrompt() const;
    // The chat's system prompt; the map context follows it directly.
    static QString chatSystemPrompt();
    // The user message built from the payload.
    QString userPrompt() const;
    // A branch summary's content lines: "title: note" for each pair, as far as both lists reach.
    QStringList branchLines() const;

    friend bool operator==(const AIRequest &, const AIRequest &) = default;
};
