#include "editor/ChatReplyParser.h"

#include "ai/RemoteReply.h"

#include <QStringList>

#include <string>

namespace {

// What a walk over JSON text knows at its end. Quotes, brackets and braces inside strings
// don't count.
struct Scan
{
    bool inString = false;
    bool escaped = false;
    std::string open; // the brackets and braces still open, outermost first
    bool mismatched = false; // something closed that was not open, or with the other kind
    bool valueEnded = false; // the outermost value closed, so the text is no truncated value
    // The last comma outside a string inside the value (an element boundary); -1 for none.
    qsizetype lastInnerComma = -1;

    bool endsInString() const { return inString || escaped; }
    bool isTruncated() const { return !valueEnded && (!open.empty() || endsInString()); }

    // The closers for what is open, innermost first, so the result nests as the text did.
    QString closers() const
    {
        QString out;
        out.reserve(qsizetype(open.size()));
        for (auto c = open.crbegin(); c != open.crend(); ++c)
            out.append(*c == '{' ? QLatin1Char('}') : QLatin1Char(']'));
        return out;
    }
};

// The text is walked by UTF-16 code unit: every character that matters here is ASCII, and this
// is how the JSON reader that decodes the result sees the text too.
Scan scan(QStringView text)
{
    Scan s;
    for (qsizetype i = 0; i < text.size() && !s.mismatched; ++i) {
        const QChar c = text[i];
        if (s.escaped) {
            s.escaped = false;
        } else if (s.inString) {
            if (c == QLatin1Char('\\'))
                s.escaped = true;
            else if (c == QLatin1Char('"'))
                s.inString = false;
        } else if (c == QLatin1Char('"')) {
            s.inString = true;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            s.open.push_back(char(c.unicode()));
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            const char opener = c == QLatin1Char('}') ? '{' : '[';
            if (s.open.empty() || s.open.back() != opener) {
                s.mismatched = true;
                break;
            }
            s.open.pop_back();
            if (s.open.empty())
                s.valueEnded = true;
        } else if (c == QLatin1Char(',') && !s.open.empty() && !s.valueEnded) {
            s.lastInnerComma = i;
        }
    }
    return s;
}

} // namespace

namespace ChatReplyParser {

std::optional<AITreeNode> parse(const QString &reply)
{
    const QString text = RemoteReply::stripFences(reply);
    const qsizetype start = text.indexOf(QLatin1Char('{'));
    if (start < 0)
        return std::nullopt;
    const QString candidate = text.mid(start);
    if (std::optional<AITreeNode> tree = decode(candidate))
        return tree;
    if (const std::optional<QString> closed = closeTruncatedJSON(candidate))
        if (std::optional<AITreeNode> tree = decode(*closed))
            return tree;
    if (const std::optional<QString> repaired = repairJSON(candidate))
        if (std::optional<AITreeNode> tree = decode(*repaired))
            return tree;
    return std::nullopt;
}

std::optional<AITreeNode> decode(const QString &text)
{
    AIOutcome<AITreeNode> outcome = AITreeNode::fromJson(text.toUtf8());
    if (!outcome.ok() || !outcome.value().children || outcome.value().children->isEmpty())
        return std::nullopt;
    return outcome.takeValue();
}

std::optional<QString> closeTruncatedJSON(const QString &text)
{
    const Scan s = scan(text);
    if (s.mismatched || s.endsInString())
        return std::nullopt;
    if (!s.isTruncated())
        return text; // complete (or followed by other text, which decoding refuses)
    return text + s.closers();
}

std::optional<QString> repairJSON(const QString &text)
{
    if (text.isEmpty())
        return text;
    const Scan whole = scan(text);
    if (whole.mismatched)
        return std::nullopt;
    if (!whole.isTruncated())
        return text;
    if (whole.lastInnerComma >= 0) {
        // The element after the last comma was cut off: drop it, close the rest.
        const QString prefix = text.left(whole.lastInnerComma);
        const Scan cut = scan(prefix);
        if (cut.mismatched || cut.endsInString())
            return std::nullopt;
        return prefix + cut.closers();
    }
    if (whole.endsInString())
        return std::nullopt; // a half-written string with no element before it to fall back to
    return text + whole.closers();
}

QString actionSummary(const QString &title, const QList<AITreeNode> &children)
{
    QStringList titles;
    titles.reserve(children.size());
    for (const AITreeNode &child : children)
        titles.append(child.title);
    return QStringLiteral("Here's **") + title + QStringLiteral("** with: ") + titles.join(QStringLiteral(", "));
}

} // namespace ChatReplyParser
