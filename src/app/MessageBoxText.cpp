/*
 * Escapes a message box's informative text and wraps it in a pre-wrap paragraph, keeping its
 * spacing literal.
 */
#include "app/MessageBoxText.h"

#include <QMessageBox>

namespace MessageBoxText {

void setInformativePlainText(QMessageBox &box, const QString &text)
{
    box.setInformativeText(
        QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

} // namespace MessageBoxText
