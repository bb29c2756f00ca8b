/*
 * Factories that each start from a default request and set its kind plus only that kind's payload
 * fields, leaving the others empty.
 */
#include "ai/AIRequest.h"

AIRequest AIRequest::generateMap(const QString &prompt)
{
    AIRequest r;
    r.kind = Kind::generateMap;
    r.prompt = prompt;
    return r;
}

AIRequest AIRequest::expandNode(const QString &title, const QString &path)
{
    AIRequest r;
    r.kind = Kind::expandNode;
    r.title = title;
    r.path = path;
    return r;
}

AIRequest AIRequest::suggestChildren(const QString &title, const QStringList &siblings)
{
    AIRequest r;
    r.kind = Kind::suggestChildren;
    r.title = title;
    r.siblings = siblings;
    return r;
}

// The two lists are kept as given, even when their lengths differ.
AIRequest AIRequest::summarizeBranch(const QStringList &titles, const QStringList &notes)
{
    AIRequest r;
    r.kind = Kind::summarizeBranch;
    r.titles = titles;
    r.notes = notes;
    return r;
}

AIRequest AIRequest::rewriteTitles(const QStringList &titles)
{
    AIRequest r;
    r.kind = Kind::rewriteTitles;
    r.titles = titles;
    return r;
}
