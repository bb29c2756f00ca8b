#pragma once

#include <QAbstractButton>

// The "Apply to Map" button under a reply that proposes a tree: a white plus symbol and label
// on a purple capsule, without platform chrome.
class ChatActionButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ChatActionButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
