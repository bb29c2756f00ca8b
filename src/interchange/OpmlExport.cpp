#include "OpmlExport.h"

#include "OutlineWalk.h"
#include "XmlText.h"

namespace {

// Writes the outline elements as the walk enters and leaves topics.
struct OpmlWriter
{
    QString &out;

    void enter(const Node &node, int depth, bool hasChildren)
    {
        appendOutlineIndent(out, depth);
        out += QLatin1StringView("<outline text=\"");
        XmlText::appendAttributeEscaped(out, node.title);
        out += u'"';
        if (!node.notes.isEmpty()) {
            out += QLatin1StringView(" _note=\"");
            XmlText::appendAttributeEscaped(out, node.notes);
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

QString exportOPML(const MindMap &map)
{
    QString out;
    out += QLatin1StringView(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n  <head>\n    <title>");
    out += XmlText::escaped(map.title);
    out += QLatin1StringView("</title>\n    <dateCreated>");
    out += creationDate(map);
    out += QLatin1StringView("</dateCreated>\n  </head>\n  <body>\n");
    OpmlWriter writer { out };
    OutlineWalk(map).runFromRoots(2, writer);
    out += QLatin1StringView("  </body>\n</opml>");
    return out;
}

QString opmlOutline(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited)
{
    QString out;
    OpmlWriter writer { out };
    OutlineWalk(map).run(topic, depth, visited, writer);
    return out;
}
