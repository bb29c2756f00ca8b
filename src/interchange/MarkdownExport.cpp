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
            appendNote(node.notes, depth);
        }
        out += u'\n';
    }

    // Every line of the note at the indent of the topic's text, so a note of several paragraphs
    // stays inside its topic's list item for CommonMark readers; an empty line stays empty (no
    // trailing spaces), and the note's own line breaks (LF, CR LF, lone CR) are kept.
    void appendNote(QStringView notes, int depth)
    {
        qsizetype start = 0;
        while (true) {
            qsizetype end = start;
            while (end < notes.size() && notes.at(end) != u'\n' && notes.at(end) != u'\r')
                ++end;
            if (end > start) {
                appendOutlineIndent(out, depth);
                out += QLatin1StringView("  ");
                out += notes.sliced(start, end - start);
            }
            if (end == notes.size())
                return;
            const bool crLf = notes.at(end) == u'\r' && end + 1 < notes.size() && notes.at(end + 1) == u'\n';
            const qsizetype next = end + (crLf ? 2 : 1);
            out += notes.sliced(end, next - end);
            start = next;
        }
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
