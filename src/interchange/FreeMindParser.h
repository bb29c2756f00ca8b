#pragma once

#include "interchange/HtmlPlainTextBuilder.h"
#include "interchange/XmlOutlineParser.h"

#include <QByteArray>

#include <optional>

// Reads a FreeMind (or Freeplane) map: every "node" element becomes a topic, the map is titled
// "Imported from FreeMind". A topic's title is its "TEXT" attribute (an HTML page there is
// reduced to its plain text), or else the plain text of its <richcontent TYPE="NODE">, or else
// "Untitled"; its notes are the plain text of its <richcontent TYPE="NOTE">, else empty.
// Everything inside a <richcontent> is read as its HTML page (no topics come from there).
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
    // What an open <node> has taken so far, innermost last.
    struct OpenNode
    {
        bool hasTitle = false; // a "TEXT" attribute or a NODE rich content
        bool hasNotes = false; // a NOTE rich content
    };
    enum class RichKind { title, notes, other };
    // The <richcontent> being read: its kind, the elements open inside it, its text so far.
    struct Rich
    {
        RichKind kind = RichKind::other;
        int depth = 0;
        HtmlPlainTextBuilder text;
    };

    void finishRichContent();

    QList<OpenNode> m_openNodes;
    std::optional<Rich> m_rich;
};

// Decodes the bytes as UTF-8 (invalidData otherwise) and runs a FreeMindParser over them.
ImportResult importFreeMind(const QByteArray &bytes);
