/*
 * Holds the fixed data of the three onboarding feature pages. Each page has a header symbol, a
 * colour, a title, a list width and rows of symbol, colour, caption and description.
 */
#include "panels/OnboardingPages.h"

#include "widgets/PanelStyle.h"

namespace OnboardingPages {

// The list is a function-local static, so it is built once, on the first call, and every caller
// gets a reference to that same list. The PanelStyle colours are read at that first call and kept.
const QList<FeaturePage> &featurePages()
{
    using namespace PanelStyle;
    // Captions are only display text, and listing a shortcut here binds nothing. The first and
    // third pages have five rows and the second has four. The order of the entries is the order of
    // the pages, and listWidth becomes the fixed width of each page's feature list.
    static const QList<FeaturePage> pages {
        { QStringLiteral("rectangle.3.group"), systemBlue(), QStringLiteral("Infinite Canvas"), 340,
            {
                { QStringLiteral("plus.circle.fill"), systemBlue(), QStringLiteral("Ctrl+Shift+N"),
                    QStringLiteral("Create a new topic") },
                { QStringLiteral("arrow.turn.down.right"), systemIndigo(), QStringLiteral("Tab"),
                    QStringLiteral("Add a child topic") },
                { QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), systemPurple(),
                    QStringLiteral("Arrow keys"), QStringLiteral("Navigate between topics") },
                { QStringLiteral("hand.draw.fill"), systemOrange(), QStringLiteral("Ctrl+drag"),
                    QStringLiteral("Reparent a topic") },
                { QStringLiteral("arrow.up.left.and.arrow.down.right"), systemTeal(), QStringLiteral("Ctrl+0"),
                    QStringLiteral("Zoom to fit everything") },
            } },
        { QStringLiteral("sparkles"), systemPurple(), QStringLiteral("AI-Powered"), 380,
            {
                { QStringLiteral("text.bubble.fill"), systemPurple(), QStringLiteral("Ctrl+Shift+L"),
                    QStringLiteral("Chat with AI about your map") },
                { QStringLiteral("wand.and.stars"), systemPink(), QStringLiteral("Ctrl+Shift+G"),
                    QStringLiteral("Generate entire maps from a prompt") },
                { QStringLiteral("arrow.branch"), systemIndigo(), QStringLiteral("Right-click \u2192 Expand"),
                    QStringLiteral("Expand any topic into subtopics") },
                { QStringLiteral("doc.plaintext"), systemTeal(), QStringLiteral("Right-click \u2192 Summary"),
                    QStringLiteral("Summarize a branch into key points") },
            } },
        { QStringLiteral("command"), systemOrange(), QStringLiteral("Stay Organized"), 380,
            {
                { QStringLiteral("command.circle.fill"), systemOrange(), QStringLiteral("Ctrl+K"),
                    QStringLiteral("Command palette \u2014 quick access to everything") },
                { QStringLiteral("list.bullet.indent"), systemGreen(), QStringLiteral("Ctrl+Shift+O"),
                    QStringLiteral("Outline view \u2014 see your map as a tree") },
                { QStringLiteral("play.rectangle.fill"), systemRed(), QStringLiteral("Ctrl+Shift+P"),
                    QStringLiteral("Present your map in fullscreen") },
                { QStringLiteral("magnifyingglass"), systemBlue(), QStringLiteral("Ctrl+F"),
                    QStringLiteral("Search across all topics") },
                { QStringLiteral("square.and.arrow.up"), systemIndigo(), QStringLiteral("Export"),
                    QStringLiteral("PDF, PNG, SVG, Markdown, OPML") },
            } },
    };
    // The reference stays valid for the rest of the program, since the static is never rebuilt.
    return pages;
}

} // namespace OnboardingPages
