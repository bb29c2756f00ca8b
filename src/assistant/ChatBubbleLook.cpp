/*
 * Decides how a message looks and where its parts go, from arguments alone: of() picks side, icon
 * and action from the role and the proposed tree, displayText() turns the program's own summary
 * into text with a bold title, bubbleColor() picks the fill, and textRoom() and layout() compute
 * rectangles for a given width.
 */
#include "assistant/ChatBubbleLook.h"

#include "editor/ChatReplyParser.h"
#include "widgets/PanelStyle.h"

#include <algorithm>

namespace ChatBubbleLook {

Look of(const ChatMessage &message)
{
    Look look;
    look.isUser = message.role == ChatRole::user;
    // User messages keep the defaults: no icon and no action.
    if (look.isUser)
        return look;
    const bool offers = message.actionNode.has_value();
    look.iconSymbol = offers ? QStringLiteral("sparkles") : QStringLiteral("bubble.left");
    look.iconIsAccent = offers;
    // No proposed tree gives no action; with one, the applied tag once it is applied, else the
    // button.
    look.action = !offers ? Action::none : message.actionApplied ? Action::appliedTag : Action::applyButton;
    return look;
}

DisplayText displayText(const ChatMessage &message)
{
    if (message.role != ChatRole::assistant || !message.actionNode)
        return { message.content };
    const AITreeNode &tree = *message.actionNode;
    // The whole content must equal a freshly built summary; any difference returns it unchanged.
    if (message.content != ChatReplyParser::actionSummary(tree.title, tree.childList()))
        return { message.content };
    const QString before = QStringLiteral("Here's ");
    QString text = message.content;
    // The indices take the summary as "Here's ", "**", the title, "**". For a title "Trip" the
    // closing marker at 7 + 2 + 4 = 13 goes first, so the opening one still sits at 7; bold then
    // covers 7 to 11.
    text.remove(before.size() + 2 + tree.title.size(), 2);
    text.remove(before.size(), 2);
    return { text, before.size(), tree.title.size() };
}

QColor bubbleColor(const ChatMessage &message, const QColor &secondaryLabel)
{
    if (message.role == ChatRole::user)
        return PanelStyle::withAlpha(PanelStyle::systemBlue(), 0.15);
    if (message.actionNode)
        return PanelStyle::withAlpha(PanelStyle::systemPurple(), 0.1);
    return PanelStyle::withAlpha(secondaryLabel, 0.08);
}

int textRoom(int width, const Look &look)
{
    const int lead = look.isUser ? userGap : iconSize + rowSpacing;
    // For an assistant bubble 260 px wide: 260 − 24 − (12 + 8) − 20 = 196 px of text room, never
    // less than 1.
    return std::max(1, width - 2 * sidePadding - lead - 2 * textPaddingX);
}

Geometry layout(
    int width, const Look &look, int naturalTextWidth, const std::function<int(int)> &textHeight, QSize actionSize)
{
    Geometry g;
    const int lead = look.isUser ? userGap : iconSize + rowSpacing;
    // Short text keeps the bubble narrow; text longer than the room is given the room and wraps.
    const int textWidth = std::clamp(naturalTextWidth, 1, textRoom(width, look));
    const QSize bubble(textWidth + 2 * textPaddingX, textHeight(textWidth) + 2 * textPaddingY);
    // User bubbles end sidePadding from the right edge; assistant bubbles start after the icon and
    // its spacing.
    const int bubbleX = look.isUser ? width - sidePadding - bubble.width() : sidePadding + lead;
    g.bubble = QRect(QPoint(bubbleX, 0), bubble);
    g.text = g.bubble.adjusted(textPaddingX, textPaddingY, -textPaddingX, -textPaddingY);
    int rowHeight = bubble.height();
    if (!look.iconSymbol.isEmpty()) {
        g.icon = QRect(sidePadding, iconTop, iconSize, iconSize);
        // The row is at least tall enough for the icon: 3 + 12 = 15 px.
        rowHeight = std::max(rowHeight, iconTop + iconSize);
    }
    g.height = rowHeight;
    if (look.action != Action::none) {
        g.action = QRect(QPoint(sidePadding + actionIndent, rowHeight + columnSpacing), actionSize);
        // QRect::bottom() is top + height − 1, hence the + 1.
        g.height = g.action.bottom() + 1;
    }
    return g;
}

} // namespace ChatBubbleLook
