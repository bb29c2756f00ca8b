#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;
class WindowState;

// The main window's "Error" alert: shown window-modal while WindowState::showError is true,
// with the error message as plain text and one "OK" button; dismissing it clears the flag.
class ErrorAlert : public QObject
{
    Q_OBJECT

public:
    ErrorAlert(WindowState *state, QWidget *window);

    QMessageBox *box() const { return m_box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    WindowState *m_state;
    QWidget *m_window;
    QPointer<QMessageBox> m_box;
};
