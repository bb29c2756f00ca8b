// The texts the language-model back ends receive for each request.
#include "ai/AIRequest.h"

#include <QRegularExpression>

namespace {

// Each prompt is a function-local static built on first use and returned by reference;
// systemPrompt copies it into its result.
const QString &generateMapSystemPrompt()
{
    // The JSON line here is the shape the reply must have, with title, optional notes and nested
    // children, and the tree parser reads that shape back.
    static const QString text = QStringLiteral(
        "You are a senior strategist and subject-matter expert who helps the user think a topic through as a mind "
        "map in a visual thinking app. The map must feel insightful: something a domain expert would sketch, not a "
        "generic list of obvious categories.\n"
        "\n"
        "OUTPUT: Respond with ONLY valid JSON matching this exact schema. No markdown, no explanation, no code "
        "fences.\n"
        "{\"title\":\"Root Title\",\"children\":[{\"title\":\"Branch\",\"notes\":\"optional\",\"children\":[...]}]}\n"
        "\n"
        "STRUCTURE RULES:\n"
        "- 5-7 top-level branches (fewer is fine when the depth is richer).\n"
        "- Default depth: 3-4 levels. Every top-level branch has at least 2 levels of children below it.\n"
        "- If the user specifies a depth (e.g. \"depth 5\"), go that deep, with meaningful content at every level.\n"
        "- Titles: 1-5 words, concrete and specific. Prefer \"Espresso Machines\" over \"Equipment\", and \"Nail the "
        "Morning Rush\" over \"Operations\".\n"
        "- No duplicate titles anywhere in the tree.\n"
        "- No filler branches (\"Other\", \"Miscellaneous\", \"Etc\", \"Additional Notes\").\n"
        "\n"
        "CONTENT QUALITY (the most important part):\n"
        "- Think like a domain expert. Include the non-obvious angles: trade-offs, common pitfalls, sequencing, unit "
        "economics, failure modes, edge cases.\n"
        "- Avoid the five most obvious search-result categories. For \"Coffee Shop\", do NOT produce the checklist "
        "Location, Menu, Staff, Marketing, Finance, Suppliers; produce opinionated branches such as \"Morning Rush "
        "Throughput\", \"Bean Sourcing Ethics\", \"Neighborhood Fit\", \"Unit Economics of a $5 Latte\".\n"
        "- Every leaf must be concrete enough to act on or to research further.\n"
        "- Mix strategic branches, tactical branches, and branches about risks and open questions.\n"
        "\n"
        "NOTES:\n"
        "- If the user asks for \"detailed notes\", \"with notes\", \"with descriptions\", \"explain\" or similar, add "
        "notes of 2-5 sentences to EVERY node that explain the concept, give a concrete example or flag a "
        "trade-off.\n"
        "- Otherwise keep notes brief, or omit them.");
    return text;
}

const QString &expandNodeSystemPrompt()
{
    static const QString text
        = QStringLiteral("You are expanding a node of a mind map with sub-topics.\n"
                         "\n"
                         "Respond with ONLY valid JSON: a single object with a \"children\" array.\n"
                         "{\"title\":\"Parent\",\"children\":[{\"title\":\"Child1\"},{\"title\":\"Child2\"}]}\n"
                         "\n"
                         "Rules:\n"
                         "- 3-6 relevant children.\n"
                         "- Titles: 1-5 words.\n"
                         "- Children may have children of their own, at most one level deeper.\n"
                         "- No duplicates.");
    return text;
}

const QString &suggestChildrenSystemPrompt()
{
    static const QString text = QStringLiteral(
        "You are suggesting child nodes for a mind map.\n"
        "\n"
        "Respond with ONLY valid JSON:\n"
        "{\"title\":\"Parent\",\"children\":[{\"title\":\"Suggestion1\"},{\"title\":\"Suggestion2\"}]}\n"
        "\n"
        "Rules:\n"
        "- 4-6 children.\n"
        "- Do not repeat existing siblings.\n"
        "- Titles: 1-4 words.");
    return text;
}

const QString &summarizeBranchSystemPrompt()
{
    static const QString text
        = QStringLiteral("You are summarizing a branch of a mind map into a concise note.\n"
                         "\n"
                         "Respond with ONLY valid JSON:\n"
                         "{\"title\":\"Summary\",\"notes\":\"A concise 1-3 sentence summary of the branch content.\"}\n"
                         "\n"
                         "Put the summary, 1-3 sentences, in \"notes\".");
    return text;
}

const QString &rewriteTitlesSystemPrompt()
{
    static const QString text = QStringLiteral(
        "You are rewriting mind map node titles to be more concise and professional.\n"
        "\n"
        "Respond with ONLY valid JSON, with the rewritten titles as children:\n"
        "{\"title\":\"Rewritten\",\"children\":[{\"title\":\"Better Title 1\"},{\"title\":\"Better Title 2\"}]}");
    return text;
}

// The hints appended to a map prompt: the depth asked for, then the call for notes.
QString generateMapHints(const QString &prompt)
{
    // Compiled once; matched on the lowercased prompt, so "Depth 5" is found. Only the first match
    // counts and it needs one space, so "depth: 5" gives no hint. UseUnicodePropertiesOption lets
    // \d match digits of other scripts as well.
    static const QRegularExpression depthPattern(
        QStringLiteral("depth \\d+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString lower = prompt.toLower();
    QString hints;
    const QRegularExpressionMatch depth = depthPattern.match(lower);
    // For "Plan a trip, depth 4" this appends " Important: depth 4. Go that many levels deep with
    // meaningful content."; the leading space keeps it apart from the prompt.
    if (depth.hasMatch())
        hints += QStringLiteral(" Important: ") + depth.captured(0)
            + QStringLiteral(". Go that many levels deep with meaningful content.");
    // Plain substring tests, so "detailed", "explained" and "descriptions" match too; when both
    // hints apply the depth hint comes first.
    const bool wantsNotes = lower.contains(QLatin1String("detail")) || lower.contains(QLatin1String("notes"))
        || lower.contains(QLatin1String("description")) || lower.contains(QLatin1String("explain"));
    if (wantsNotes)
        hints += QStringLiteral(" Important: Add detailed, informative notes (2-5 sentences) to EVERY node. Each "
                                "note should explain the concept, give examples, or provide context.");
    return hints;
}

} // namespace

// Each Kind has a case; the final return covers a value outside the enum.
QString AIRequest::systemPrompt() const
{
    switch (kind) {
    case Kind::generateMap:
        return generateMapSystemPrompt();
    case Kind::expandNode:
        return expandNodeSystemPrompt();
    case Kind::suggestChildren:
        return suggestChildrenSystemPrompt();
    case Kind::summarizeBranch:
        return summarizeBranchSystemPrompt();
    case Kind::rewriteTitles:
        return rewriteTitlesSystemPrompt();
    }
    return {};
}

// Not reached through systemPrompt: the chat call uses it with the map context appended after its
// last line.
QString AIRequest::chatSystemPrompt()
{
    static const QString text = QStringLiteral(
        "You are a helpful assistant for Corvanta, a mind mapping app. The user is working on a mind map and can "
        "ask questions or request changes.\n"
        "\n"
        "IMPORTANT: When the user asks to create, generate, build, expand or modify the map (e.g. \"create a map "
        "about X\", \"add subtopics to Y\", \"generate a project plan\"), respond with ONLY a valid JSON tree:\n"
        "{\"title\":\"Root\",\"children\":[{\"title\":\"Branch 1\",\"children\":[...]},{\"title\":\"Branch 2\"}]}\n"
        "\n"
        "Rules for JSON responses:\n"
        "- Titles: 1-5 words.\n"
        "- 3-8 top-level branches.\n"
        "- 2-3 levels deep by default.\n"
        "- No markdown and no explanation: only the JSON.\n"
        "\n"
        "When the user asks a question, wants advice or is having a conversation (not requesting map changes), "
        "answer in plain text, concise and practical.\n"
        "\n"
        "Current mind map:\n");
    return text;
}

QString AIRequest::userPrompt() const
{
    switch (kind) {
    case Kind::generateMap:
        // The prompt is passed on unchanged, so its own depth or notes wording stays, with the
        // hints restating it.
        return QStringLiteral("Create a detailed topic map about: ") + prompt + generateMapHints(prompt);
    case Kind::expandNode:
        // The path comes before the title, so the model sees the ancestry first.
        return QStringLiteral("Expand this node with sub-topics.\nPath: ") + path + QStringLiteral("\nNode to expand: ")
            + title;
    case Kind::suggestChildren:
        // An empty sibling list says "none yet" instead of leaving the line blank.
        return QStringLiteral("Suggest children for: ") + title + QStringLiteral("\nExisting siblings: ")
            + (siblings.isEmpty() ? QStringLiteral("none yet") : siblings.join(QStringLiteral(", ")));
    case Kind::summarizeBranch:
        // The first title is the heading; with no titles it is "Branch". The content lines start
        // from the first pair, so the heading's title and note also appear as the first line.
        return QStringLiteral("Summarize this branch:\n")
            + (titles.isEmpty() ? QStringLiteral("Branch") : titles.first()) + QStringLiteral("\nContent:\n")
            + branchLines().join(QLatin1Char('\n'));
    case Kind::rewriteTitles:
        // One title per line; an empty list leaves only the instruction.
        return QStringLiteral("Rewrite these titles to be more concise and professional:\n")
            + titles.join(QLatin1Char('\n'));
    }
    return {};
}

QStringList AIRequest::branchLines() const
{
    QStringList lines;
    // Pairs stop at the shorter list: three titles with two notes give two lines, and the third
    // title is dropped.
    const qsizetype n = std::min(titles.size(), notes.size());
    lines.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        lines.append(titles.at(i) + QStringLiteral(": ") + notes.at(i));
    return lines;
}
