/*
 * Holds the starter chips in one static table that is built on the first call and returned by
 * reference on every call after it. Each group pairs a title with a symbol name and its prompts,
 * and each prompt pairs a chip's label with the text that chip sends. The strings are plain
 * literals and are not passed through tr().
 */
#include "assistant/StarterPrompts.h"

namespace StarterPrompts {

// Every caller gets a reference to the same table, which lives until the program exits.
const QList<Group> &groups()
{
    // Groups and chips keep this order; the first group has four prompts and each of the others
    // has three.
    static const QList<Group> table {
        { QStringLiteral("Try a demo"), QStringLiteral("play.fill"),
            { { QStringLiteral("World Capitals"), QStringLiteral("Map capitals of the countries") },
                { QStringLiteral("Solar System"), QStringLiteral("Create a map about space") },
                { QStringLiteral("Cuisines"), QStringLiteral("Generate a map about cuisines") },
                { QStringLiteral("SWOT Analysis"), QStringLiteral("Build a SWOT analysis for a startup") } } },
        { QStringLiteral("Business"), QStringLiteral("briefcase.fill"),
            { { QStringLiteral("Project Plan"), QStringLiteral("Create a project plan") },
                { QStringLiteral("Marketing"), QStringLiteral("Map out a marketing strategy") },
                { QStringLiteral("Startup"), QStringLiteral("Generate a startup roadmap") } } },
        { QStringLiteral("Learning"), QStringLiteral("book.fill"),
            { { QStringLiteral("Science"), QStringLiteral("Create a map about science") },
                { QStringLiteral("History"), QStringLiteral("Generate a map about history") },
                { QStringLiteral("Psychology"), QStringLiteral("Map out psychology") } } },
        { QStringLiteral("Lifestyle"), QStringLiteral("heart.fill"),
            { { QStringLiteral("Fitness"), QStringLiteral("Create a fitness plan") },
                { QStringLiteral("Travel"), QStringLiteral("Plan a trip") },
                { QStringLiteral("Cooking"), QStringLiteral("Map cooking techniques") } } },
        { QStringLiteral("Your map"), QStringLiteral("questionmark.circle"),
            { { QStringLiteral("What's missing?"), QStringLiteral("What's missing from my map?") },
                { QStringLiteral("Improvements"), QStringLiteral("Suggest improvements") },
                { QStringLiteral("Summary"), QStringLiteral("Summarize the main topics") } } },
    };
    return table;
}

} // namespace StarterPrompts
