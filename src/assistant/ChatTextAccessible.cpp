/*
 * Registers, once per process, an accessibility factory that wraps each ChatText in a StaticText
 * interface. Its name falls back to the shown text, and its state adds read-only and selectable
 * text.
 */
#include "assistant/ChatTextAccessible.h"

#include "assistant/ChatText.h"

namespace {

QAccessibleInterface *forChatText(const QString &className, QObject *object)
{
    // Other classes get nullptr, so other factories and the defaults answer for them.
    if (className != QLatin1String("ChatText"))
        return nullptr;
    auto *text = qobject_cast<ChatText *>(object);
    return text ? new ChatTextAccessible(text) : nullptr;
}

} // namespace

ChatTextAccessible::ChatTextAccessible(ChatText *text)
    : QAccessibleWidget(text, QAccessible::StaticText)
{
}

void ChatTextAccessible::install()
{
    // A function-local static runs the lambda once, so repeated calls never register the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(&forChatText);
        return true;
    }();
    Q_UNUSED(installed);
}

ChatText *ChatTextAccessible::chatText() const
{
    return static_cast<ChatText *>(widget());
}

QString ChatTextAccessible::text(QAccessible::Text kind) const
{
    // A name given to the widget comes first, as for a label.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return chatText()->toPlainText();
    return QAccessibleWidget::text(kind);
}

QAccessible::State ChatTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    return state;
}
