#pragma once

#include <QAccessibleWidget>

class ChatText;

// What screen readers learn of a chat bubble's text: static, read-only, selectable text whose
// name is the text the bubble shows (as for a label), so a reply of any length reads out as
// much as shows and never more.
class ChatTextAccessible : public QAccessibleWidget
{
public:
    explicit ChatTextAccessible(ChatText *text);

    // Makes screen readers ask this for every ChatText; installing it again changes nothing.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

private:
    ChatText *chatText() const;
};
