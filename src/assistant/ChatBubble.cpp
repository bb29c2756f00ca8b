/*
 * Builds one message row from ChatBubbleLook's plain functions: the constructor creates the text
 * view and, as the look says, the icon and the apply button or applied tag; place() sets their
 * rectangles from layout() at the current width. heightForWidth runs the same layout, so the
 * height a layout asks for matches what place() produces. Palette changes recolour the icon and
 * the text, and paintEvent only fills the bubble rectangle stored by the last place().
 */
#include "assistant/ChatBubble.h"

#include "assistant/AISymbolView.h"
#include "assistant/ChatActionButton.h"
#include "assistant/ChatAppliedTag.h"
#include "assistant/ChatText.h"
#include "widgets/PanelStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

using namespace ChatBubbleLook;

ChatBubble::ChatBubble(const ChatMessage &message, std::function<void()> onApply, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_look(ChatBubbleLook::of(message))
    , m_onApply(std::move(onApply))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the parent layout give the bubble the height its wrapped text needs at
    // the width it actually gets.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const DisplayText shown = ChatBubbleLook::displayText(message);
    m_text = new ChatText(shown.text, this);
    m_text->setFont(PanelStyle::font(13));
    // boldStart stays -1 when the text has no title to embolden.
    if (shown.boldStart >= 0)
        m_text->setBold(shown.boldStart, shown.boldLength);
    if (!m_look.iconSymbol.isEmpty())
        m_icon = new AISymbolView(m_look.iconSymbol, iconSize, QColor(), this);
    if (m_look.action == Action::applyButton) {
        m_apply = new ChatActionButton(this);
        // Testing m_onApply avoids calling an empty std::function, which would throw.
        connect(m_apply, &QAbstractButton::clicked, this, [this] {
            if (m_onApply)
                m_onApply();
        });
    } else if (m_look.action == Action::appliedTag) {
        m_applied = new ChatAppliedTag(this);
    }
    // A null event takes the palette branch of changeEvent without reaching QWidget, applying the
    // first colours.
    changeEvent(nullptr); // colours from the palette
}

QColor ChatBubble::bubbleColor() const
{
    return ChatBubbleLook::bubbleColor(m_message, PanelStyle::secondary(palette()));
}

Geometry ChatBubble::geometryFor(int width) const
{
    // With no action the size stays an empty QSize; layout only places it when the look asks for
    // an action.
    QSize action;
    if (m_apply)
        action = m_apply->sizeHint();
    else if (m_applied)
        action = m_applied->sizeHint();
    // Measures the text's natural width inside the room this width allows, then lets layout ask
    // the text for its height at the width it settles on.
    return ChatBubbleLook::layout(
        width, m_look, m_text->widthWithin(ChatBubbleLook::textRoom(width, m_look)),
        [this](int w) { return m_text->heightForTextWidth(w); }, action);
}

int ChatBubble::heightForWidth(int width) const
{
    return geometryFor(width).height;
}

QSize ChatBubble::sizeHint() const
{
    // A fixed preferred width of 260 px; the height follows from the wrapped text at that width.
    const int width = 260;
    return QSize(width, heightForWidth(width));
}

QSize ChatBubble::minimumSizeHint() const
{
    // Side padding, user gap and text padding on both sides plus 20 px for text: 24 + 20 + 20 + 20
    // = 84.
    return QSize(2 * sidePadding + userGap + 2 * textPaddingX + 20, 0);
}

void ChatBubble::place()
{
    // m_geometry is what paintEvent fills, so it is refreshed before the repaint is asked for.
    m_geometry = geometryFor(width());
    m_text->setGeometry(m_geometry.text);
    if (m_icon)
        m_icon->setGeometry(m_geometry.icon);
    if (m_apply)
        m_apply->setGeometry(m_geometry.action);
    if (m_applied)
        m_applied->setGeometry(m_geometry.action);
    update();
}

void ChatBubble::resizeEvent(QResizeEvent *)
{
    place();
}

void ChatBubble::changeEvent(QEvent *event)
{
    if (event)
        QWidget::changeEvent(event);
    // Any change other than a palette change ends here.
    if (event && event->type() != QEvent::PaletteChange)
        return;
    if (m_icon)
        m_icon->setColor(m_look.iconIsAccent ? PanelStyle::systemPurple() : PanelStyle::secondary(palette()));
    QPalette p = m_text->palette();
    // The text view's Text colour follows the bubble's window-text colour on each palette change.
    p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    m_text->setPalette(p);
}

void ChatBubble::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(m_geometry.bubble), cornerRadius, cornerRadius);
    p.fillPath(shape, bubbleColor());
}
