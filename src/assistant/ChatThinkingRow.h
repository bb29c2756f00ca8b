#pragma once

#include <QWidget>

class BusyIndicator;
class QToolButton;

// The last row of the chat while a request runs: a busy indicator, "Thinking..." and a stop
// button.
class ChatThinkingRow : public QWidget
{
    Q_OBJECT

public:
    explicit ChatThinkingRow(QWidget *parent = nullptr);

    QToolButton *stopButton() const { return m_stop; }
    BusyIndicator *indicator() const { return m_indicator; }

signals:
    void stopRequested();

private:
    BusyIndicator *m_indicator;
    QToolButton *m_stop;
};
