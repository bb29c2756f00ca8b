/*
 * Mirrors WindowState's error flag with at most one message box: it opens when the flag is set, is
 * updated while open, and closes when the flag clears.
 */
#include "app/ErrorAlert.h"

#include "app/WindowState.h"

#include <QEvent>
#include <QMessageBox>

ErrorAlert::ErrorAlert(WindowState *state, QWidget *window)
    : QObject(window)
    , m_state(state)
    , m_window(window)
{
    connect(state, &WindowState::showErrorChanged, this, &ErrorAlert::follow);
    window->installEventFilter(this);
}

bool ErrorAlert::eventFilter(QObject *watched, QEvent *event)
{
    // An error raised before the window first shows (a file given at launch) waits for it.
    if (watched == m_window && event->type() == QEvent::Show && m_state->showError() && !m_box)
        QMetaObject::invokeMethod(this, &ErrorAlert::follow, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ErrorAlert::follow()
{
    if (!m_state->showError()) {
        if (m_box)
            m_box->done(QMessageBox::Ok);
        return;
    }
    // A second error while the box is open replaces its text instead of stacking another box.
    if (m_box) {
        m_box->setText(m_state->errorMessage());
        return;
    }
    if (!m_window->isVisible())
        return; // shown with the window
    auto *box = new QMessageBox(
        QMessageBox::Critical, QStringLiteral("Error"), m_state->errorMessage(), QMessageBox::Ok, m_window);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    m_box = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        box->deleteLater();
        m_box = nullptr;
        // When done() was called because the flag cleared, the flag is already false and is not
        // set again.
        if (m_state->showError())
            m_state->setShowError(false);
    });
    box->open();
}
