#pragma once

#include <QAbstractButton>

// The chat's send button: an up arrow in a circle, purple while there is something to send
// and grey (and disabled) otherwise.
class ChatSendButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ChatSendButton(QWidget *parent = nullptr);

    QColor symbolColor() const;
    QSize sizeHint() const override { return QSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
