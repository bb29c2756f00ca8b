#pragma once

#include "interchange/HtmlPlainTextBuilder.h"
#include "interchange/XmlOutlineParser.h"

#include <QByteArray>

#include <optional>

// Reads a FreeMind (or Freeplane) map: every "node" element becomes a topic, the map is titled
// "Imported from FreeMind". A topic's title is its "TEXT" attribute (an HTML page there is
// reduced to its plain text), or else the plain text of its <richcontent TYPE="NODE">, or else
// "Untitled"; its notes are the plain text of its <richcontent TYPE="NOTE">, else empty. Only
// a <richcontent> that is a direct child of the node counts (one inside a style or another
// element belongs to no topic). A <node> is a topic wherever it stands, also inside a
// <richcontent>: it and its subtree join the enclosing topic, and its text is no part of the page.
class FreeMindParser : public XmlOutlineParser
{
public:
    explicit FreeMindParser(QString xml);

    void didStartNode(QStringView name, const QXmlStreamAttributes &attributes);
    void didEndNode(QStringView name);

protected:
    void didStartElement(QStringView name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(QStringView name) override;
    void didReadText(QStringView text) override;

private:
    enum class RichKind { title, notes, other };
    // A <richcontent> being read: its kind, the elements open inside it, its text so far.
    struct Rich
    {
        RichKind kind = RichKind::other;
        int depth = 0;
        HtmlPlainTextBuilder text;
    };
    // What an open <node> has taken so far, innermost last.
    struct OpenNode
    {
        bool hasTitle = false; // a "TEXT" attribute or a NODE rich content
        bool hasNotes = false; // a NOTE rich content
        int depth = 0; // other elements open inside it, outside any rich content
        std::optional<Rich> rich; // its own rich content, while that is open
    };

    void finishRichContent(OpenNode &node);

    QList<OpenNode> m_openNodes;
};

// Decodes the bytes as UTF-8 (invalidData otherwise) and runs a FreeMindParser over them.
ImportResult importFreeMind(const QByteArray &bytes);
