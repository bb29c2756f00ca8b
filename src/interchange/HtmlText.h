#pragma once

#include <QString>
#include <QStringView>

// Turns the small HTML pages that FreeMind and Freeplane store as node text into readable
// plain text: a hand-written scan (HTML's tokenizing rules, much simplified) feeding
// HtmlPlainTextBuilder, which says what the text looks like. Nothing is loaded (no images, no
// style sheets), nothing recurses, and the cost is linear in the page.
class HtmlText
{
public:
    // True when the text is an HTML page: an "html" start tag (any case) first, after white
    // space.
    static bool isHtml(QStringView text);
    static QString toPlainText(QStringView html);
};
