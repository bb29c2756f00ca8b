/*
 * Two modal questions built on QMessageBox: each sets plain-text main and informative texts, adds
 * its own buttons, runs exec() and maps the button clicked to the answer.
 */
#include "app/FileQuestions.h"

#include "widgets/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace FileQuestions {

UnsavedChoice askAboutUnsavedChanges(QWidget *window, const QString &title, const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unsaved Changes"),
        QStringLiteral("The map \u201c%1\u201d has changes that could not be saved.").arg(title), QMessageBox::NoButton,
        window);
    // An empty reason adds nothing, so the text starts at the question; otherwise the reason and a
    // blank line come first.
    const QString because = reason.isEmpty() ? QString() : reason + QStringLiteral("\n\n");
    PlainText::setInformativeText(
        box, because + QStringLiteral("Save it under a new name, or discard the changes?"));
    // Plain text keeps a title holding markup characters showing as written.
    box.setTextFormat(Qt::PlainText);
    QPushButton *saveAs = box.addButton(QStringLiteral("Save As\u2026"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == saveAs)
        return UnsavedChoice::saveAs;
    if (box.clickedButton() == discard)
        return UnsavedChoice::discard;
    // Cancel, and a box closed without any of the two named buttons, both count as cancel.
    return UnsavedChoice::cancel;
}

bool askToReplace(QWidget *window, const QString &path)
{
    const QFileInfo info(path);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Replace File"),
        QStringLiteral("\u201c%1\u201d already exists. Do you want to replace it?").arg(info.fileName()),
        QMessageBox::NoButton, window);
    // The folder is shown with the platform's separators.
    PlainText::setInformativeText(box,
        QStringLiteral("A file with the same name already exists in \u201c%1\u201d. Replacing it will overwrite its "
                       "current contents.")
            .arg(QDir::toNativeSeparators(info.absolutePath())));
    box.setTextFormat(Qt::PlainText);
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    // Cancel is the default so pressing Return never overwrites; every answer but Replace returns
    // false.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace FileQuestions
