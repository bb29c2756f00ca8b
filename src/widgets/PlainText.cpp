#include "widgets/PlainText.h"

#include <QMessageBox>
#include <QTextDocument>

namespace PlainText {

namespace {

// Escaped text in a paragraph that keeps its spaces and line breaks: markup, so Qt reads it as
// such, but markup that only shows the text.
QString escapedParagraph(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

QString toolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? escapedParagraph(text) : text;
}

QString actionText(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setInformativeText(QMessageBox &box, const QString &text)
{
    box.setInformativeText(escapedParagraph(text));
}

} // namespace PlainText
