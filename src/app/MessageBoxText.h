#pragma once

#include <QString>

class QMessageBox;

// Texts for message boxes that carry outside words (file and folder names, error reasons,
// texts of an update feed): shown as they are, never read as markup.
namespace MessageBoxText {

// A message box reads its informative text as markup whenever it looks like some (its text
// format covers only the main text): this gives text escaped, with its white space and line
// breaks kept.
void setInformativePlainText(QMessageBox &box, const QString &text);

} // namespace MessageBoxText
