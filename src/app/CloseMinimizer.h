#pragma once

#include <QObject>

// Turns closing an adopted window into minimising it, so the main window (and the document in
// it) stays while the application runs. Closing goes through once the application quits.
class CloseMinimizer : public QObject
{
    Q_OBJECT

public:
    explicit CloseMinimizer(QObject *parent = nullptr);

    void adopt(QWidget *window);
    // From now on windows close normally.
    void setQuitting(bool quitting) { m_quitting = quitting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_quitting = false;
};
