#pragma once

#include <QWidget>

// The green "Applied" tag that replaces the apply button once the proposed tree is applied.
class ChatAppliedTag : public QWidget
{
    Q_OBJECT

public:
    explicit ChatAppliedTag(QWidget *parent = nullptr);

    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
