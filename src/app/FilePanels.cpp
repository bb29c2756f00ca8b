#include "app/FilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace {

void openDialog(QFileDialog *dialog, FilePanels::Done done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // The answer is given once, when the dialog is done, whichever way it ends.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        done(result == QDialog::Accepted && !files.isEmpty() ? QDir::cleanPath(files.constFirst()) : QString());
    });
    dialog->open();
}

} // namespace

DialogFilePanels::DialogFilePanels(QWidget *parent)
    : m_parent(parent)
{
}

void DialogFilePanels::chooseFileToOpen(const OpenRequest &request, Done done)
{
    auto *dialog = new QFileDialog(m_parent, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(request.nameFilters);
    openDialog(dialog, std::move(done));
}

void DialogFilePanels::chooseSaveLocation(const SaveRequest &request, Done done)
{
    auto *dialog = new QFileDialog(m_parent, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setNameFilters(request.nameFilters);
    if (!request.folder.isEmpty())
        dialog->setDirectory(request.folder);
    dialog->selectFile(request.suggestedName);
    openDialog(dialog, std::move(done));
}
