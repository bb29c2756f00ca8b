#include "app/SheetHost.h"

#include "app/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QVBoxLayout>

SheetHost::SheetHost(QWidget *window, const QString &title, Binding binding, Factory factory, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_title(title)
    , m_binding(std::move(binding))
    , m_factory(std::move(factory))
{
}

void SheetHost::follow()
{
    const bool presented = m_binding.isPresented();
    if (presented && !m_dialog)
        open();
    else if (!presented && m_dialog)
        m_dialog->done(QDialog::Accepted);
}

void SheetHost::open()
{
    auto *dialog = new QDialog(m_window);
    dialog->setWindowTitle(m_title);
    dialog->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_factory(dialog));
    m_dialog = dialog;
    connect(dialog, &QDialog::finished, this, &SheetHost::finished);
    m_window->installEventFilter(this);
    // Placed by us, frame and all: Qt's own placement of a dialog counts the whole title bar
    // above the centre, so a sheet would open a little high.
    WindowPlacement::centreOver(dialog, m_window);
    dialog->open();
}

bool SheetHost::eventFilter(QObject *watched, QEvent *event)
{
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == m_window && placed && m_dialog && m_dialog->isVisible())
        m_dialog->move(WindowPlacement::centredPosition(m_dialog, m_window));
    return QObject::eventFilter(watched, event);
}

void SheetHost::finished()
{
    QDialog *dialog = m_dialog;
    m_dialog = nullptr; // first: writing the flag below calls follow() again
    m_window->removeEventFilter(this);
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
    if (m_binding.isPresented())
        m_binding.setPresented(false);
    emit dismissed();
}
