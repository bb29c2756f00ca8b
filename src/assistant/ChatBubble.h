#pragma once

#include "ai/ChatMessage.h"
#include "assistant/ChatBubbleLook.h"

#include <QWidget>

#include <functional>

class AISymbolView;
class ChatActionButton;
class ChatAppliedTag;
class ChatText;

// One message of the chat: the user's at the trailing edge, the assistant's at the leading
// edge behind a small icon, and under a reply that proposes a tree its "Apply to Map" button or
// "Applied" tag. It never changes the message; the list builds a new bubble when it changes.
class ChatBubble : public QWidget
{
    Q_OBJECT

public:
    // onApply runs when "Apply to Map" is pressed; without one the button does nothing.
    ChatBubble(const ChatMessage &message, std::function<void()> onApply, QWidget *parent = nullptr);

    const ChatMessage &message() const { return m_message; }
    const ChatBubbleLook::Look &look() const { return m_look; }
    ChatText *textView() const { return m_text; }
    AISymbolView *icon() const { return m_icon; }
    ChatActionButton *applyButton() const { return m_apply; }
    ChatAppliedTag *appliedTag() const { return m_applied; }
    // The bubble's rectangle and fill, as painted.
    QRect bubbleRect() const { return m_geometry.bubble; }
    QColor bubbleColor() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ChatBubbleLook::Geometry geometryFor(int width) const;
    void place();

    ChatMessage m_message;
    ChatBubbleLook::Look m_look;
    std::function<void()> m_onApply;
    AISymbolView *m_icon = nullptr;
    ChatText *m_text = nullptr;
    ChatActionButton *m_apply = nullptr;
    ChatAppliedTag *m_applied = nullptr;
    ChatBubbleLook::Geometry m_geometry;
};
