#include "widgets/FileChooser.h"

#include "draw/PictureFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace FileChooser {

void open(QFileDialog *dialog, Done done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // finished comes once, however the dialog ends (a button, Return, a double click, Escape,
    // closing its window), while the dialog still holds the user's choice.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList files = dialog->selectedFiles();
        done(result == QDialog::Accepted && !files.isEmpty() ? QDir::cleanPath(files.constFirst()) : QString());
    });
    dialog->open();
}

void chooseImage(QWidget *parent, Done done)
{
    auto *dialog = new QFileDialog(parent, QCoreApplication::translate("FileChooser", "Choose Image"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(
        QCoreApplication::translate("FileChooser", "Images (%1)").arg(PictureFormat::fileNamePatterns()));
    open(dialog, std::move(done));
}

} // namespace FileChooser
