#pragma once

#include <QString>

class QMessageBox;

// Outside words (titles, notes, file and folder names, error texts, replies) as the widgets that
// show them must take them: as written, never as markup or a shortcut letter. Markup is no harm
// to look at but does things: an <img src="..."> makes Qt read the named file on the main
// thread, and a pipe or a device there blocks the window for good.
namespace PlainText {

// A tool tip that shows text as written. A tool tip takes its text as markup whenever
// Qt::mightBeRichText says it may be, so such text comes escaped, its white space and line
// breaks kept; any other text comes unchanged.
QString toolTip(const QString &text);

// A menu item's or a button's text that shows text as written: "&" would mark a shortcut letter
// and vanish, so it is doubled.
QString actionText(const QString &text);

// The informative text of a message box, shown as written. The box's text format covers only its
// main text: the informative line takes anything that looks like markup as such.
void setInformativeText(QMessageBox &box, const QString &text);

} // namespace PlainText
