#include "panels/OnboardingPages.h"

#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"
#include "widgets/PanelStyle.h"
#include "widgets/ShortcutText.h"

namespace OnboardingPages {

namespace {

using ShortcutText::ofCommand;

} // namespace

const QList<FeaturePage> &featurePages()
{
    using namespace PanelStyle;
    static const QList<FeaturePage> pages {
        { QStringLiteral("rectangle.3.group"), systemBlue(), QStringLiteral("Infinite Canvas"), 340,
            {
                { QStringLiteral("plus.circle.fill"), systemBlue(), ofCommand(CommandNames::createNode),
                    QStringLiteral("Create a new topic") },
                { QStringLiteral("arrow.turn.down.right"), systemIndigo(), ofCommand(CommandKeys::newChild),
                    QStringLiteral("Add a child topic") },
                { QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"), systemPurple(),
                    QStringLiteral("Arrow keys"), QStringLiteral("Navigate between topics") },
                { QStringLiteral("hand.draw.fill"), systemOrange(),
                    ShortcutText::withModifiers(Qt::ControlModifier, QStringLiteral("drag")),
                    QStringLiteral("Reparent a topic") },
                { QStringLiteral("arrow.up.left.and.arrow.down.right"), systemTeal(),
                    ofCommand(CommandNames::zoomToFit), QStringLiteral("Zoom to fit everything") },
            } },
        { QStringLiteral("sparkles"), systemPurple(), QStringLiteral("AI-Powered"), 380,
            {
                { QStringLiteral("text.bubble.fill"), systemPurple(), ofCommand(CommandNames::toggleAIChat),
                    QStringLiteral("Chat with AI about your map") },
                { QStringLiteral("wand.and.stars"), systemPink(), ofCommand(CommandNames::aiGenerate),
                    QStringLiteral("Generate entire maps from a prompt") },
                { QStringLiteral("arrow.branch"), systemIndigo(), QStringLiteral("Right-click \u2192 Expand"),
                    QStringLiteral("Expand any topic into subtopics") },
                { QStringLiteral("doc.plaintext"), systemTeal(), QStringLiteral("Right-click \u2192 Summary"),
                    QStringLiteral("Summarize a branch into key points") },
            } },
        { QStringLiteral("keyboard"), systemOrange(), QStringLiteral("Stay Organized"), 380,
            {
                { QStringLiteral("keyboard.fill"), systemOrange(), ofCommand(CommandNames::toggleCommandPalette),
                    QStringLiteral("Command palette \u2014 quick access to everything") },
                { QStringLiteral("list.bullet.indent"), systemGreen(), ofCommand(CommandNames::toggleOutline),
                    QStringLiteral("Outline view \u2014 see your map as a tree") },
                { QStringLiteral("play.rectangle.fill"), systemRed(), ofCommand(CommandNames::togglePresentation),
                    QStringLiteral("Present your map in fullscreen") },
                { QStringLiteral("magnifyingglass"), systemBlue(), ofCommand(CommandNames::toggleSearch),
                    QStringLiteral("Search across all topics") },
                { QStringLiteral("square.and.arrow.up"), systemIndigo(), QStringLiteral("Export"),
                    QStringLiteral("PDF, PNG, SVG, Markdown, OPML") },
            } },
    };
    return pages;
}

} // namespace OnboardingPages
