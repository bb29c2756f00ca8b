#include "interchange/MarkdownExport.h"

#include "interchange/OutlineWalk.h"

namespace {

// Writes one bullet per topic as the walk enters it; leaving needs no text. Out is the text,
// or a TextLength that measures it first.
template <typename Out> struct MarkdownWriter
{
    Out &out;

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

std::optional<QString> exportMarkdown(const MindMap &map, QString *error)
{
    const QString heading = QLatin1StringView("# ") + map.title + QLatin1StringView("\n\n");
    const OutlineWalk walk(map);
    TextLength length { heading.size() };
    MarkdownWriter<TextLength> measure { length };
    walk.runFromRoots(0, measure);
    if (length.size > maxOutlineTextLength) {
        if (error)
            *error = outlineTooLongError(QStringLiteral("Markdown"), length.size);
        return std::nullopt;
    }
    QString out;
    out.reserve(length.size);
    out += heading;
    MarkdownWriter<QString> writer { out };
    walk.runFromRoots(0, writer);
    return out;
}

QString markdownBullets(const Node &topic, const MindMap &map, int depth, QSet<QUuid> &visited)
{
    QString out;
    MarkdownWriter<QString> writer { out };
    OutlineWalk(map).run(topic, depth, visited, writer);
    return out;
}
