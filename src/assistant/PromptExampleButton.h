#pragma once

#include <QAbstractButton>

// An example prompt of the AI prompt sheet: its text on one line in purple (cut with an
// ellipsis when too long), on a light purple capsule across its grid column.
class PromptExampleButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PromptExampleButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
