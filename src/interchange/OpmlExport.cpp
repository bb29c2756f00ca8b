#include "interchange/OpmlExport.h"

#include "interchange/OutlineWalk.h"
#include "interchange/XmlText.h"

namespace {

// A title or note as an attribute value; measured as it stands, since only the indent can make
// the text grow faster than the map (escaping at most multiplies a text by six), and counting
// escapes would cost as much as writing them.
void appendAttribute(QString &out, QStringView text)
{
    XmlText::appendAttributeEscaped(out, text);
}

void appendAttribute(TextLength &out, QStringView text)
{
    out.add(text.size());
}

// Writes the outline elements as the walk enters and leaves topics. Out is the text, or a
// TextLength that measures it first (titles and notes before escaping).
template <typename Out> struct OpmlWriter
{
    Out &out;

    void enter(const Node &node, int depth, bool hasChildren)
    {
        appendOutlineIndent(out, depth);
        out += QLatin1StringView("<outline text=\"");
        appendAttribute(out, node.title);
        out += u'"';
        if (!node.notes.isEmpty()) {
            out += QLatin1StringView(" _note=\"");
            appendAttribute(out, node.notes);
            out += u'"';
        }
        out += hasChildren ? QLatin1StringView(">\n") : QLatin1StringView(" />\n");
    }

    void leave(const Node &, int depth, bool hasChildren)
    {
        if (!hasChildren)
            return;
        appendOutlineIndent(out, depth);
        out += QLatin1StringView("</outline>\n");
    }
};

QString creationDate(const MindMap &map)
{
    return map.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace

std::optional<QString> exportOPML(const MindMap &map, QString *error)
{
    QString head;
    head += QLatin1StringView(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n  <head>\n    <title>");
    head += XmlText::escaped(map.title);
    head += QLatin1StringView("</title>\n    <dateCreated>");
    head += creationDate(map);
    head += QLatin1StringView("</dateCreated>\n  </head>\n  <body>\n");
    const QLatin1StringView tail("  </body>\n</opml>");

    const OutlineWalk walk(map);
    TextLength length { head.size() + tail.size() };
    OpmlWriter<TextLength> measure { length };
    walk.runFromRoots(2, measure);
    if (length.size > maxOutlineTextLength) {
        if (error)
            *error = outlineTooLongError(QStringLiteral("OPML"), length.size);
        return std::nullopt;
    }
    QString out;
    out.reserve(length.size);
    out += head;
    OpmlWriter<QString> writer { out };
    walk.runFromRoots(2, writer);
    out += tail;
    return out;
}

QString opmlOutline(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited)
{
    QString out;
    OpmlWriter<QString> writer { out };
    OutlineWalk(map).run(topic, depth, visited, writer);
    return out;
}
