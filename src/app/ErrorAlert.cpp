#include "app/ErrorAlert.h"

#include "app/WindowState.h"

#include <QMessageBox>

ErrorAlert::ErrorAlert(WindowState *state, QWidget *window)
    : QObject(window)
    , m_state(state)
    , m_window(window)
{
    connect(state, &WindowState::showErrorChanged, this, &ErrorAlert::follow);
}

void ErrorAlert::follow()
{
    if (!m_state->showError()) {
        if (m_box)
            m_box->done(QMessageBox::Ok);
        return;
    }
    if (m_box) {
        m_box->setText(m_state->errorMessage());
        return;
    }
    auto *box = new QMessageBox(
        QMessageBox::Critical, QStringLiteral("Error"), m_state->errorMessage(), QMessageBox::Ok, m_window);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    m_box = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        box->deleteLater();
        m_box = nullptr;
        if (m_state->showError())
            m_state->setShowError(false);
    });
    box->open();
}
