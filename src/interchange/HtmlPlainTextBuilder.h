#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Builds the plain text a reader sees in a small HTML page, from its elements and decoded text
// handed over in document order (by HtmlText's scanner, or by an XML reader for the XHTML that
// FreeMind keeps in <richcontent>). The rules:
// - space, tab, line feed, carriage return, form feed and U+00A0 are white space alike: a run
//   becomes one space, and lines are trimmed;
// - each <br> ends a line, so two in a row leave an empty line;
// - paragraphs, list items, table rows, headings and other blocks start a new line (never an
//   empty one); table cells are separated by a space;
// - what head, title, style and script hold never shows;
// - empty lines at the start and the end are dropped.
class HtmlPlainTextBuilder
{
public:
    // Element names compare in any case. A self-closing element (<head/>) holds nothing.
    void startElement(QStringView name, bool selfClosing = false);
    void endElement(QStringView name);
    // Character data, entities already decoded.
    void text(QStringView text);
    void character(char32_t c);

    // The text so far, lines joined by line feeds.
    QString result() const;

private:
    void appendVisible(QChar c);
    void appendWord(QStringView word); // no white space in it
    void blockBreak();
    void lineBreak();
    bool hidden() const { return m_inHead || m_hiddenDepth > 0; }

    QStringList m_lines; // finished lines
    QString m_line; // the line being built, never starting or ending with a space
    bool m_pendingSpace = false;
    bool m_inHead = false;
    int m_hiddenDepth = 0; // open title, style and script elements
};
