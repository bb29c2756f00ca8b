#include "app/SheetHost.h"

#include <QDialog>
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
    dialog->open();
}

void SheetHost::finished()
{
    QDialog *dialog = m_dialog;
    m_dialog = nullptr; // first: writing the flag below calls follow() again
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
    if (m_binding.isPresented())
        m_binding.setPresented(false);
    emit dismissed();
}
