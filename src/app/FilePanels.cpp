/*
 * Builds one QFileDialog per request from the request's fields and hands it, with the callback, to
 * FileChooser::open; it is made on the heap because both methods return before the user answers.
 */
#include "app/FilePanels.h"

#include "widgets/FileChooser.h"

#include <QFileDialog>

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
    FileChooser::open(dialog, std::move(done));
}

void DialogFilePanels::chooseSaveLocation(const SaveRequest &request, Done done)
{
    auto *dialog = new QFileDialog(m_parent, request.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog's option is the inverse of confirmOverwrite, so false lets an existing file be
    // chosen without asking.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setNameFilters(request.nameFilters);
    if (!request.folder.isEmpty())
        dialog->setDirectory(request.folder);
    dialog->selectFile(request.suggestedName);
    FileChooser::open(dialog, std::move(done));
}
