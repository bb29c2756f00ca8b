#pragma once

#include <QPushButton>

// The prompt sheet's "Generate" button: the sparkles symbol and the word on a purple rounded
// button, faded while it is disabled.
class PromptGenerateButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PromptGenerateButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
