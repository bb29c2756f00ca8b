/*
 * Holds the fixed table of prompt modes and the lookups the prompt sheet makes on it. Every lookup
 * goes through find, which scans the table by id, and each falls back to a default when the id is
 * not in the table. layoutFor looks for layout words in the text first and uses the mode's own
 * layout only when none is found.
 */
#include "assistant/AIPromptModes.h"

namespace AIPromptModes {

const QList<Mode> &modes()
{
    using L = MindMap::Layout;
    // Built once, on the first call, as a function-local static, so the references and pointers
    // that modes and find hand out stay valid for the rest of the program. Each entry lists its
    // values in the order the Mode fields are declared; brainstorm has an empty prefix, so its
    // prompt goes as typed.
    static const QList<Mode> table {
        { QStringLiteral("brainstorm"), QStringLiteral("Brainstorm"), QStringLiteral("lightbulb"),
            QStringLiteral("e.g. Creative marketing ideas for a coffee shop"), QString(), L::radial,
            { QStringLiteral("Marketing ideas for a coffee shop"), QStringLiteral("Features for a habit tracker app"),
                QStringLiteral("Weekend trip to Lisbon"), QStringLiteral("Birthday party themes") } },
        { QStringLiteral("plan"), QStringLiteral("Project Plan"), QStringLiteral("checklist"),
            QStringLiteral("e.g. Launch plan for a mobile fitness app"), QStringLiteral("Create a project plan for: "),
            L::tree,
            { QStringLiteral("Launch plan for a mobile fitness app"), QStringLiteral("Renovate a small kitchen"),
                QStringLiteral("Write and publish a book"), QStringLiteral("Hire a first engineer") } },
        { QStringLiteral("compare"), QStringLiteral("Compare"), QStringLiteral("arrow.left.arrow.right"),
            QStringLiteral("e.g. React vs Vue vs Angular"), QStringLiteral("Create a comparison map: "),
            L::leftRightTree,
            { QStringLiteral("React vs Vue vs Angular"), QStringLiteral("Coffee vs Tea vs Matcha"),
                QStringLiteral("Rent vs Buy a home"), QStringLiteral("SQL vs NoSQL databases") } },
        { QStringLiteral("study"), QStringLiteral("Study Guide"), QStringLiteral("book"),
            QStringLiteral("e.g. Machine learning fundamentals"), QStringLiteral("Create a study guide about: "),
            L::verticalTree,
            { QStringLiteral("Machine learning fundamentals"), QStringLiteral("World War II overview"),
                QStringLiteral("Human nervous system"), QStringLiteral("Introduction to economics") } },
        { QStringLiteral("swot"), QStringLiteral("SWOT Analysis"), QStringLiteral("chart.bar"),
            QStringLiteral("e.g. Starting a food delivery startup"), QStringLiteral("Create a SWOT analysis for: "),
            L::orgChart,
            { QStringLiteral("Starting a food delivery startup"), QStringLiteral("Launching a podcast"),
                QStringLiteral("Opening a yoga studio"), QStringLiteral("Switching careers to product management") } },
    };
    return table;
}

const Mode *find(const QString &id)
{
    // A linear scan of five entries in which the first match wins.
    for (const Mode &mode : modes())
        if (mode.id == id)
            return &mode;
    return nullptr;
}

QString placeholder(const QString &modeId)
{
    const Mode *mode = find(modeId);
    // An unknown id gets a generic hint rather than an empty placeholder.
    return mode ? mode->placeholder : QStringLiteral("e.g. Capitals of European countries");
}

QStringList examples(const QString &modeId)
{
    const Mode *mode = find(modeId);
    // An unknown id yields no examples, and the sheet then hides its example section.
    return mode ? mode->examples : QStringList();
}

QString fullText(const QString &modeId, const QString &prompt)
{
    const Mode *mode = find(modeId);
    // For example, "plan" with "Renovate a small kitchen" gives "Create a project plan for:
    // Renovate a small kitchen"; an unknown id passes the prompt through unchanged.
    return mode ? mode->prefix + prompt : prompt;
}

MindMap::Layout layoutFor(const QString &fullText, const QString &modeId)
{
    // Lowercasing once makes every word test below ignore case, since all the words are lowercase.
    const QString lower = fullText.toLower();
    const auto has = [&lower](std::initializer_list<const char *> words) {
        for (const char *word : words)
            if (lower.contains(QLatin1String(word)))
                return true;
        return false;
    };
    // The tests run in this order and the first match wins: a text holding both "horizontal" and
    // "vertical" gets tree. Words match as substrings, so "horizontally" counts as "horizontal".
    if (has({ "tree layout", "horizontal" }))
        return MindMap::Layout::tree;
    if (has({ "vertical" }))
        return MindMap::Layout::verticalTree;
    if (has({ "radial", "circular" }))
        return MindMap::Layout::radial;
    if (has({ "left right", "l/r", "compare" }))
        return MindMap::Layout::leftRightTree;
    if (has({ "org chart" }))
        return MindMap::Layout::orgChart;
    const Mode *mode = find(modeId);
    return mode ? mode->layout : MindMap::Layout::radial;
}

} // namespace AIPromptModes
