/*
 * Turns a conversation into one reply string. The reply is a canned text, a topic count taken from
 * the map context, or the JSON of a tree from expandTopic or generateMap. chatReply reads only the
 * last message, tests keywords on a lower-cased copy and returns from the first rule that fires,
 * so earlier rules shadow later ones. Expansion targets are cut out by regular expressions held in
 * a function-local static that is built on first use and afterwards only matched; the keyword
 * lists are function-local statics as well.
 */
#include "ai/MockProvider.h"

#include <QRegularExpression>

// The offline chat: the reply to a conversation is chosen from its last message by a fixed
// order of rules, so the same words always get the same answer.

namespace {

const QString emptyConversationReply = QStringLiteral("How can I help with your map?");

const QString whatIsMissingReply = QStringLiteral(
    "Consider adding:\n- A 'Timeline' or 'Phases' branch for sequencing\n- 'Risks & Challenges' to capture potential "
    "issues\n- 'Resources' or 'Tools' for actionable items\n- 'Examples' or 'Case Studies' for concrete references\n- "
    "Notes on leaf nodes explaining key details");

const QString improvementsReply = QStringLiteral(
    "Suggestions:\n1. Balance branch depth \u2014 aim for 2-4 levels consistently\n2. Keep titles concise (1-4 "
    "words)\n3. Add notes to nodes that need explanation\n4. Group related subtopics under a shared parent\n5. Try "
    "different layouts (Ctrl+K \u2192 'layout') to find the best fit");

const QString helpReply = QStringLiteral(
    "I can help you offline \u2014 no API key needed!\n\nTry:\n- \"Create a map about [topic]\"\n- \"Generate a "
    "project "
    "plan with 6 branches\"\n- \"Build a SWOT analysis\"\n- \"Make a comparison: X vs Y\"\n- \"Expand [topic]\"\n- "
    "\"What's missing?\"\n- \"Suggest improvements\"");

const QString introductionReply = QStringLiteral(
    "I'm the offline assistant \u2014 I can generate maps, expand topics, and give advice without needing an API "
    "key.\n\nTry: \"Create a map about [any topic]\" or ask me for suggestions!");

QString summaryReply(const QString &mapContext)
{
    // Counts list lines by their "\n- " prefix and adds one for the first entry, so "A\n- B\n- C"
    // gives 3, and an empty context still gives 1.
    const qsizetype count = mapContext.count(QStringLiteral("\n- ")) + 1;
    return QStringLiteral("Your map has about ") + QString::number(count)
        + QStringLiteral(
            " topics across multiple branches. The structure looks well-organized. Consider adding notes to "
            "key topics for more context, and check if any branches could be broken down further.");
}

// The expansion patterns, compiled once per process and afterwards only matched, from any
// thread. Each captures the target without the straight quotes that may surround it.
const QList<QRegularExpression> &expandPatterns()
{
    // The lambda runs once, on the first call; C++ guarantees that a function-local static is
    // initialised exactly once even when several threads reach it together.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        // The capture is lazy and the quote after it optional, so in "expand 'seo'" the closing
        // quote stays out of the target; the $ ties each pattern to the end of the text.
        for (const QString &source : { QStringLiteral("expand\\s+(?:the\\s+)?[\"']?(.+?)[\"']?$"),
                 QStringLiteral("add\\s+\\w+\\s+to\\s+[\"']?(.+?)[\"']?$"),
                 QStringLiteral("break\\s+down\\s+[\"']?(.+?)[\"']?$") }) {
            QRegularExpression re(
                source, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            // A pattern that fails to compile is dropped, so the list can hold fewer than three
            // and extraction then simply tries fewer forms.
            if (!re.isValid())
                continue;
            re.optimize();
            list.append(re);
        }
        return list;
    }();
    return patterns;
}

bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &needle : needles)
        if (text.contains(needle))
            return true;
    return false;
}

// Blanks and tabs, not line breaks.
bool isBlank(QChar c)
{
    // The tab is named on its own because it is a control character rather than a space separator;
    // line feeds are control characters too, so they are kept.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedOfBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString asJson(const AITreeNode &tree)
{
    const QByteArray json = tree.toJson();
    // An empty serialisation becomes "{}", so the caller always receives the text of a JSON
    // object.
    return json.isEmpty() ? QStringLiteral("{}") : QString::fromUtf8(json);
}

} // namespace

const QStringList &MockProvider::expandTriggers()
{
    // These are matched as substrings. "add subtopic" and "add branch" trigger expansion, but
    // extractExpandTarget finds a target for "add" only when "to" follows the next word, so a bare
    // "add branch" expands "Topic".
    static const QStringList triggers { QStringLiteral("expand"), QStringLiteral("add subtopic"),
        QStringLiteral("add branch"), QStringLiteral("break down") };
    return triggers;
}

const QStringList &MockProvider::generateWords()
{
    // Tested as substrings of the lower-cased text, so "generate" also fires inside "regenerate"
    // and "map of" inside "map offline".
    static const QStringList words { QStringLiteral("create"), QStringLiteral("generate"), QStringLiteral("build"),
        QStringLiteral("make a map"), QStringLiteral("make map"), QStringLiteral("new map"),
        QStringLiteral("map about"), QStringLiteral("map for"), QStringLiteral("map of"), QStringLiteral("brainstorm"),
        QStringLiteral("outline for"), QStringLiteral("plan for"), QStringLiteral("diagram") };
    return words;
}

bool MockProvider::isGenerateRequest(const QString &text)
{
    return containsAny(text.toLower(), generateWords());
}

QString MockProvider::extractExpandTarget(const QString &text)
{
    for (const QRegularExpression &re : expandPatterns()) {
        const QRegularExpressionMatch match = re.match(text);
        if (!match.hasMatch())
            continue;
        // Only blanks and tabs are trimmed; a capture that trims to nothing lets the next pattern
        // try.
        const QString target = trimmedOfBlanks(match.captured(1));
        if (!target.isEmpty())
            return target;
    }
    return QStringLiteral("Topic");
}

QString MockProvider::chatReply(const QList<ChatMessage> &messages, const QString &mapContext)
{
    if (messages.isEmpty())
        return emptyConversationReply;
    // Earlier messages play no part; only the content of the last message is read.
    const QString &content = messages.last().content;
    const QString lower = content.toLower();
    if (containsAny(lower, expandTriggers()))
        return asJson(expandTopic(extractExpandTarget(lower)));
    if (isGenerateRequest(content))
        return asJson(generateMap(content));
    // The stem "summariz" covers "summarize" and "summarization".
    if (containsAny(lower, { "summariz", "summary" }))
        return summaryReply(mapContext);
    // These words are tested before the improvement words, so "suggest improvements" gets the
    // what-is-missing reply.
    if (containsAny(lower, { "missing", "suggest", "idea", "what else" }))
        return whatIsMissingReply;
    if (containsAny(lower, { "improve", "better", "feedback" }))
        return improvementsReply;
    if (containsAny(lower, { "help", "what can" }))
        return helpReply;
    // Unmatched text still goes through generateMap on its original casing; only a map with no
    // children falls back to the introduction.
    const AITreeNode map = generateMap(content);
    return map.childList().isEmpty() ? introductionReply : asJson(map);
}
