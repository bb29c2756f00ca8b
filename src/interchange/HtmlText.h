#pragma once

#include <QString>

// Turns the small HTML pages that FreeMind and Freeplane store as node text into readable
// plain text: tags dropped, entities decoded, white space collapsed, one line per block.
// A plain scan: nothing is loaded, nothing recurses.
class HtmlText
{
public:
    // True when the text is an HTML page ("<html" first, any case, after white space).
    static bool isHtml(const QString &text);
    static QString toPlainText(const QString &html);
};
