#pragma once

#include <QString>
#include <QStringView>

// Turns user text into XML character data for the exports that write XML (OPML, SVG).
namespace XmlText {

// The text with & < > " ' written as entities, and with every character that XML 1.0 can't
// carry dropped: C0 control characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF and unpaired surrogates (DEL and the C1 controls stay). Line breaks stay as they are.
QString escaped(const QString &text);

// As escaped(), for an attribute value: line feed, carriage return and tab are also written
// as &#10; &#13; &#9;, since a reader would otherwise normalise them to spaces.
QString attributeEscaped(const QString &text);

// As escaped() and attributeEscaped(), appended to out: writers that build one long document
// need no text of their own per value.
void appendEscaped(QString &out, QStringView text);
void appendAttributeEscaped(QString &out, QStringView text);

} // namespace XmlText
