#pragma once

#include "ai/ChatMessage.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// How one chat message looks: which side it sits on, its icon, its fill, and whether it offers
// its proposed tree; and where each of these goes for a given width. Plain functions, so the bubble
// widget only places and paints what they say.
namespace ChatBubbleLook {

enum class Action { none, applyButton, appliedTag };

struct Look
{
    bool isUser = false;
    QString iconSymbol; // empty for the user's messages
    bool iconIsAccent = false; // purple "sparkles" for an offer, else the secondary label colour
    Action action = Action::none;

    friend bool operator==(const Look &, const Look &) = default;
};

Look of(const ChatMessage &message);

// The text a bubble stands for. The summary of a proposed tree marks its title with "**"; the
// bubble shows the title in bold instead. Only that summary, which this program writes itself, is
// read so: any other text, a model's reply included, is exactly the message's. The bubble shows
// a bounded form of it (BoundedChatText: whole for any reply); the message, which the proposed
// tree was read from and "Apply to Map" uses, stays whole.
struct DisplayText
{
    QString text;
    qsizetype boldStart = -1;
    qsizetype boldLength = 0;

    friend bool operator==(const DisplayText &, const DisplayText &) = default;
};
DisplayText displayText(const ChatMessage &message);
// The bubble's fill; secondaryLabel is the palette's secondary text colour.
QColor bubbleColor(const ChatMessage &message, const QColor &secondaryLabel);

// Fixed measures, in pixels.
constexpr int sidePadding = 12;
constexpr int iconSize = 12;
constexpr int iconTop = 3;
constexpr int rowSpacing = 8; // between the icon and the bubble
constexpr int userGap = 20; // the least room left of a user's bubble
constexpr int textPaddingX = 10;
constexpr int textPaddingY = 7;
constexpr int columnSpacing = 6; // between the message row and the action row
constexpr int actionIndent = 28;
constexpr int cornerRadius = 10;

struct Geometry
{
    QRect icon; // empty when there is none
    QRect bubble;
    QRect text; // inside the bubble
    QRect action; // empty when there is none
    int height = 0;

    friend bool operator==(const Geometry &, const Geometry &) = default;
};

// The most width the text of a bubble width wide may take.
int textRoom(int width, const Look &look);

// Where everything goes in a bubble width wide: the text takes its natural width (the width of its
// longest line) up to the room there is, and wraps below that; textHeight gives the text's
// height at a width.
Geometry layout(
    int width, const Look &look, int naturalTextWidth, const std::function<int(int)> &textHeight, QSize actionSize);

} // namespace ChatBubbleLook
