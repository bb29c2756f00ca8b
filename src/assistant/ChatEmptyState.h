#pragma once

#include <QList>
#include <QWidget>

class StarterChip;

// What the chat shows before the first message: a symbol, "Ask or Generate", and the starter
// prompts in their five groups, each group's chips flowing into rows.
class ChatEmptyState : public QWidget
{
    Q_OBJECT

public:
    explicit ChatEmptyState(QWidget *parent = nullptr);

    const QList<StarterChip *> &chips() const { return m_chips; }
    StarterChip *chip(const QString &label) const;

signals:
    void promptChosen(const QString &prompt);

private:
    QList<StarterChip *> m_chips;
};
