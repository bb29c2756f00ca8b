#include "MarkdownExport.h"

#include "OutlineWalk.h"

namespace {

// Writes one bullet per topic as the walk enters it; leaving needs no text.
struct MarkdownWriter
{
    QString &out;

    void enter(const Node &node, int depth, bool)
    {
        appendOutlineIndent(out, depth);
        out += QLatin1StringView("- **");
        out += node.title;
        out += QLatin1StringView("**");
        if (!node.notes.isEmpty()) {
            out += u'\n';
            appendOutlineIndent(out, depth);
            out += QLatin1StringView("  ");
            out += node.notes;
        }
        out += u'\n';
    }

    void leave(const Node &, int, bool) { }
};

} // namespace

QString exportMarkdown(const MindMap &map)
{
    QString out = QLatin1StringView("# ") + map.title + QLatin1StringView("\n\n");
    MarkdownWriter writer { out };
    OutlineWalk(map).runFromRoots(0, writer);
    return out;
}

QString markdownBullets(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited)
{
    QString out;
    MarkdownWriter writer { out };
    OutlineWalk(map).run(topic, depth, visited, writer);
    return out;
}
