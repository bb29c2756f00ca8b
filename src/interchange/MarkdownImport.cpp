#include "interchange/MarkdownImport.h"

#include "interchange/ImportGrid.h"
#include "interchange/ImportedMap.h"
#include "interchange/StrictUtf8.h"

#include <QList>

#include <utility>

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Space separators and the tab: what a line is trimmed of.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    return s.sliced(begin, end - begin);
}

// Whether a line lies in a fenced code block: one opened by three or more backticks or tildes
// (a backtick fence's info text holds no backtick, else the line is inline code) and closed by
// a line of only the same character, at least as many, by a line indented less than the fence
// (which ends the list item holding it, as CommonMark readers end it), or by the end of the file.
// Code often holds lines that look like headings or bullets ("#include", "# a comment", "- x").
class CodeFence
{
public:
    // Takes the next line, with its indent (the white space before its text) and its text
    // trimmed; true when it opens, closes or lies inside a fence.
    bool take(qsizetype indent, QStringView t)
    {
        if (m_length > 0 && !t.isEmpty() && indent < m_indent)
            m_length = 0; // the item holding the fence has ended: this line is read as usual
        const qsizetype run = markRun(t);
        if (m_length == 0) {
            if (run < 3 || (t.front() == u'`' && t.sliced(run).contains(u'`')))
                return false;
            m_mark = t.front();
            m_length = run;
            m_indent = indent;
            return true;
        }
        if (run >= m_length && run == t.size() && t.front() == m_mark)
            m_length = 0;
        return true;
    }

private:
    // The number of backticks or tildes alike at the start of t.
    static qsizetype markRun(QStringView t)
    {
        if (t.isEmpty() || (t.front() != u'`' && t.front() != u'~'))
            return 0;
        qsizetype n = 1;
        while (n < t.size() && t.at(n) == t.front())
            ++n;
        return n;
    }

    QChar m_mark;
    qsizetype m_length = 0; // of the open fence; 0 outside one
    qsizetype m_indent = 0; // of the open fence
};

// Builds topics and edges from headings and bullets, which share one parent stack.
class MarkdownOutline
{
public:
    explicit MarkdownOutline(MindMap &map)
        : m_map(map)
    {
    }

    void readLine(QStringView line)
    {
        const QStringView t = trimmed(line);
        if (m_fence.take(t.data() - line.data(), t))
            return;
        if (t.startsWith(u'#'))
            readHeading(t);
        else if (t.startsWith(u"- ") || t.startsWith(u"* "))
            readBullet(line, t);
    }

private:
    void readHeading(QStringView t)
    {
        qsizetype n = 0;
        while (n < t.size() && t.at(n) == u'#')
            ++n;
        const QString text = trimmed(t.sliced(n)).toString();
        if (n == 1)
            m_map.title = text;
        else
            addTopic(text, n);
    }

    void readBullet(QStringView line, QStringView t)
    {
        qsizetype spaces = 0;
        while (spaces < line.size() && line.at(spaces) == u' ')
            ++spaces;
        QString text = trimmed(t.sliced(2)).toString();
        text.remove(QStringLiteral("**"));
        addTopic(text, spaces / 2 + 1);
    }

    // The parent is the nearest open heading or bullet of a smaller level.
    void addTopic(const QString &title, qsizetype level)
    {
        const Node topic = Node::make(title, Point(0, 0));
        m_map.nodes.append(topic);
        while (!m_stack.isEmpty() && m_stack.last().first >= level)
            m_stack.removeLast();
        if (!m_stack.isEmpty())
            m_map.edges.append(Edge::make(m_stack.last().second, topic.id));
        m_stack.append({ level, topic.id });
    }

    MindMap &m_map;
    CodeFence m_fence;
    QList<std::pair<qsizetype, QUuid>> m_stack;
};

} // namespace

ImportResult importMarkdown(const QByteArray &bytes)
{
    auto decoded = StrictUtf8::decode(bytes);
    if (auto *error = std::get_if<ImportError>(&decoded))
        return *error;
    const QString &text = std::get<QString>(decoded);

    MindMap map = ImportedMap::start(QStringLiteral("Imported from Markdown"));
    MarkdownOutline outline(map);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text.at(i))) {
            outline.readLine(QStringView(text).sliced(start, i - start));
            start = i + 1;
        }
    }
    layoutImportedMarkdown(map);
    return map;
}

void layoutImportedMarkdown(MindMap &map)
{
    ImportGrid::place(map);
}
