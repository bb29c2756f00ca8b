#pragma once

#include <QAbstractButton>

// A starter-prompt chip of the empty chat: its short label on a light purple rounded
// background; pressing it sends its prompt.
class StarterChip : public QAbstractButton
{
    Q_OBJECT

public:
    StarterChip(const QString &label, const QString &prompt, QWidget *parent = nullptr);

    QString prompt() const { return m_prompt; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_prompt;
};
