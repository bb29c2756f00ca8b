// The fixed analysis structures of the offline generator.
#include "ai/MockProvider.h"

#include "ai/OfflineText.h"

#include <QRegularExpression>

namespace {

// A separator with a space on each side, giving titles such as "Coffee — SWOT" and "Coffee — Root
// Cause".
const QString emDash = QStringLiteral(" \u2014 ");

// Builds a node whose leaves are the given C strings, read as UTF-8, kept in the order given.
AITreeNode branch(const QString &title, std::initializer_list<const char *> leaves)
{
    QList<AITreeNode> children;
    for (const char *leaf : leaves)
        children.append(AITreeNode::leaf(QString::fromUtf8(leaf)));
    return AITreeNode::withChildren(title, std::move(children));
}

// Takes the node by value and returns it with its notes set, so it can wrap a freshly built branch
// inline.
AITreeNode noted(AITreeNode node, const QString &notes)
{
    node.notes = notes;
    return node;
}

AITreeNode optionBranch(const QString &title)
{
    // Every option gets the same three leaves, so the three options of a decision map have
    // matching shapes.
    return branch(title, { "Pros", "Cons", "Risk" });
}

} // namespace

// Eight phases in working order; buildTimeline takes a prefix of this list.
const QStringList &MockProvider::timelinePhases()
{
    static const QStringList phases { QStringLiteral("Discovery"), QStringLiteral("Planning"), QStringLiteral("Design"),
        QStringLiteral("Build"), QStringLiteral("Test"), QStringLiteral("Launch"), QStringLiteral("Growth"),
        QStringLiteral("Scale") };
    return phases;
}

AITreeNode MockProvider::buildSWOT(const QString &topic)
{
    return AITreeNode::withChildren(topic + emDash + QStringLiteral("SWOT"),
        {
            noted(branch(QStringLiteral("Strengths"),
                      { "Core Competency", "Unique Value", "Strong Team", "Brand Recognition" }),
                QStringLiteral("Internal advantages")),
            noted(branch(QStringLiteral("Weaknesses"), { "Resource Gaps", "Limited Reach", "Technical Debt" }),
                QStringLiteral("Internal limitations")),
            noted(branch(QStringLiteral("Opportunities"),
                      { "Market Growth", "New Technology", "Partnerships", "Emerging Trends" }),
                QStringLiteral("External possibilities")),
            noted(branch(QStringLiteral("Threats"), { "Competition", "Regulation", "Economic Risk", "Market Shift" }),
                QStringLiteral("External risks")),
        });
}

AITreeNode MockProvider::buildProsAndCons(const QString &topic)
{
    return AITreeNode::withChildren(topic,
        {
            branch(QStringLiteral("Pros"), { "Advantage 1", "Advantage 2", "Advantage 3", "Advantage 4" }),
            branch(QStringLiteral("Cons"), { "Disadvantage 1", "Disadvantage 2", "Disadvantage 3" }),
            AITreeNode::leaf(QStringLiteral("Conclusion")),
        });
}

AITreeNode MockProvider::buildTimeline(const QString &topic, qint64 count)
{
    const QStringList &phases = timelinePhases();
    // The count is clamped to 0..8. A count of 3 gives Discovery, Planning and Design, 12 gives
    // all eight, and zero or a negative count gives a root with no phases.
    const qsizetype n = qsizetype(std::clamp<qint64>(count, 0, phases.size()));
    QList<AITreeNode> children;
    for (qsizetype i = 0; i < n; ++i)
        children.append(
            branch(QStringLiteral("Phase %1: %2").arg(i + 1).arg(phases.at(i)), { "Goals", "Tasks", "Deliverables" }));
    return AITreeNode::withChildren(topic + QStringLiteral(" Timeline"), std::move(children));
}

AITreeNode MockProvider::buildFiveWhys(const QString &topic)
{
    // Each why hangs under the one before it, down to the root cause.
    AITreeNode why = AITreeNode::leaf(QStringLiteral("Why? (5th)") + emDash + QStringLiteral("Root Cause"));
    // Runs from the 4th why to the 1st, each pass wrapping the chain built so far. The finished
    // chain therefore reads 1st, 2nd, 3rd, 4th, 5th from the top down, with the root cause
    // deepest.
    for (const char *title : { "Why? (4th)", "Why? (3rd)", "Why? (2nd)", "Why? (1st)" })
        why = AITreeNode::withChildren(QString::fromUtf8(title), { why });
    return AITreeNode::withChildren(topic + emDash + QStringLiteral("Root Cause"),
        { AITreeNode::leaf(QStringLiteral("Problem Statement")), why,
            AITreeNode::leaf(QStringLiteral("Action Items")) });
}

AITreeNode MockProvider::buildDecision(const QString &topic)
{
    return AITreeNode::withChildren(topic + QStringLiteral(" Decision"),
        {
            branch(QStringLiteral("Context"), { "Background", "Constraints", "Stakeholders" }),
            optionBranch(QStringLiteral("Option A")),
            optionBranch(QStringLiteral("Option B")),
            optionBranch(QStringLiteral("Option C")),
            AITreeNode::leaf(QStringLiteral("Recommendation")),
        });
}

AITreeNode MockProvider::buildComparison(const QString &prompt)
{
    // Splits the lower-cased prompt at " vs ". For example, "compare react vs vue" gives "compare
    // react" and "vue". A prompt without " vs " yields a single piece, and the second side then
    // stays "Option B".
    const QStringList pieces = prompt.toLower().split(QStringLiteral(" vs "));
    QString a = OfflineText::capitalizeWords(OfflineText::trimBlanks(pieces.value(0)));
    // The removal ignores case because capitalizeWords has already run on the text; in the example
    // above, the first side loses its leading "compare ".
    a = OfflineText::trimBlanks(a.remove(QStringLiteral("compare "), Qt::CaseInsensitive));
    QString b = QStringLiteral("Option B");
    if (pieces.size() > 1)
        b = OfflineText::trimBlanks(
            OfflineText::trimPunctuation(OfflineText::capitalizeWords(OfflineText::trimBlanks(pieces.at(1)))));
    // Both sides share the same four leaves, followed by common criteria and a verdict leaf.
    auto side = [](const QString &title) { return branch(title, { "Strengths", "Weaknesses", "Use Cases", "Cost" }); };
    return AITreeNode::withChildren(a + QStringLiteral(" vs ") + b,
        {
            side(a),
            side(b),
            branch(QStringLiteral("Criteria"), { "Performance", "Ease of Use", "Scalability", "Community" }),
            AITreeNode::leaf(QStringLiteral("Verdict")),
        });
}
