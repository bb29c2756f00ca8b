/*
 * Turns a stream of element starts, element ends and text into plain lines. Each element name is
 * lower-cased and looked up in a sorted role table; names not in the table are inline and change
 * nothing. Block and body boundaries finish the current line if it has text, a br always finishes
 * it, and a cell sets a pending space. Head and hidden elements suppress text while they are open.
 * White-space runs collapse into at most one pending space, words are appended whole, and result
 * drops empty lines at both ends.
 */
#include "interchange/HtmlPlainTextBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

enum class Role { inline_, block, lineBreak, cell, head, body, hidden };

struct ElementRole
{
    std::string_view name;
    Role role;
};

// Elements other than inline ones, by lower-case name, sorted for a binary search.
constexpr std::array kRoles = std::to_array<ElementRole>({
    { "address", Role::block },
    { "article", Role::block },
    { "aside", Role::block },
    { "blockquote", Role::block },
    { "body", Role::body },
    { "br", Role::lineBreak },
    { "caption", Role::block },
    { "center", Role::block },
    { "dd", Role::block },
    { "details", Role::block },
    { "dialog", Role::block },
    { "dir", Role::block },
    { "div", Role::block },
    { "dl", Role::block },
    { "dt", Role::block },
    { "fieldset", Role::block },
    { "figcaption", Role::block },
    { "figure", Role::block },
    { "footer", Role::block },
    { "form", Role::block },
    { "h1", Role::block },
    { "h2", Role::block },
    { "h3", Role::block },
    { "h4", Role::block },
    { "h5", Role::block },
    { "h6", Role::block },
    { "head", Role::head },
    { "header", Role::block },
    { "hr", Role::block },
    { "legend", Role::block },
    { "li", Role::block },
    { "main", Role::block },
    { "menu", Role::block },
    { "nav", Role::block },
    { "ol", Role::block },
    { "p", Role::block },
    { "pre", Role::block },
    { "script", Role::hidden },
    { "section", Role::block },
    { "style", Role::hidden },
    { "summary", Role::block },
    { "table", Role::block },
    { "tbody", Role::block },
    { "td", Role::cell },
    { "tfoot", Role::block },
    { "th", Role::cell },
    { "thead", Role::block },
    { "title", Role::hidden },
    { "tr", Role::block },
    { "ul", Role::block },
});

// roleOf's lower_bound needs this table sorted by name; an entry added out of order fails the
// build here.
static_assert(std::is_sorted(
    kRoles.begin(), kRoles.end(), [](const ElementRole &a, const ElementRole &b) { return a.name < b.name; }));

Role roleOf(QStringView name)
{
    // The longest names in the table, "blockquote" and "figcaption", have 10 characters. A longer
    // name cannot match, so it is inline.
    constexpr qsizetype longest = 10;
    if (name.isEmpty() || name.size() > longest)
        return Role::inline_;
    char lower[longest];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // A non-ASCII character rules out every table name. Lower-casing is ASCII only: "DIV"
        // becomes "div", which is a block.
        if (c > 0x7F)
            return Role::inline_;
        lower[i] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    const std::string_view key(lower, size_t(name.size()));
    const auto it = std::lower_bound(
        kRoles.begin(), kRoles.end(), key, [](const ElementRole &e, std::string_view k) { return e.name < k; });
    // lower_bound returns the first entry not less than the key, and only an exact match counts.
    // Example: "d" lands on "dd" and stays inline.
    return it != kRoles.end() && it->name == key ? it->role : Role::inline_;
}

bool isWhiteSpace(char16_t c)
{
    // U+00A0 counts as white space here, so a decoded &nbsp; collapses like a space.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0x00A0;
}

} // namespace

void HtmlPlainTextBuilder::startElement(QStringView name, bool selfClosing)
{
    switch (roleOf(name)) {
    case Role::inline_:
        break;
    case Role::block:
        blockBreak();
        break;
    case Role::lineBreak:
        lineBreak();
        break;
    case Role::cell:
        // A cell adds a space only after text already on the line, so a row's first cell starts
        // flush. The space stays pending, so it never ends a line.
        if (!m_line.isEmpty())
            m_pendingSpace = true;
        break;
    case Role::head:
        // A self-closing <head/> holds nothing, so it does not hide the text that follows it.
        m_inHead = !selfClosing;
        break;
    case Role::body:
        m_inHead = false; // a body closes an unclosed head
        blockBreak();
        break;
    case Role::hidden:
        // Depth counts nesting, so text stays hidden until every open title, style and script
        // element has closed.
        if (!selfClosing)
            ++m_hiddenDepth;
        break;
    }
}

void HtmlPlainTextBuilder::endElement(QStringView name)
{
    switch (roleOf(name)) {
    case Role::block:
    case Role::body:
        blockBreak();
        break;
    case Role::head:
        m_inHead = false;
        break;
    case Role::hidden:
        // The clamp at 0 keeps a stray end tag from cancelling a later hidden element: with a
        // negative depth, hidden() would be false.
        m_hiddenDepth = std::max(0, m_hiddenDepth - 1);
        break;
    default: // </br> and the end of a cell or an inline element change nothing
        break;
    }
}

void HtmlPlainTextBuilder::text(QStringView text)
{
    // Hidden text is dropped whole, including its white space, so it cannot set a pending space
    // either.
    if (hidden())
        return;
    // Words are appended whole; only white space is looked at character by character. The line
    // grows by at most the rest of the text and a space, so it is sized once, at the first word:
    // at least doubled, since a page of a million one-character texts would otherwise move the
    // whole line at every one of them.
    bool sized = false;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isWhiteSpace(text.at(i).unicode())) {
            appendVisible(text.at(i++));
            continue;
        }
        if (!sized) {
            // This counts the current line, the rest of the text and one possible pending space.
            // Example: with a line of 10, a text of 20 and i at 3, 28 are needed.
            const qsizetype needed = m_line.size() + text.size() - i + 1;
            if (needed > m_line.capacity())
                m_line.reserve(std::max(needed, 2 * m_line.capacity()));
            sized = true;
        }
        qsizetype end = i + 1;
        while (end < text.size() && !isWhiteSpace(text.at(end).unicode()))
            ++end;
        appendWord(text.sliced(i, end - i));
        i = end;
    }
}

void HtmlPlainTextBuilder::character(char32_t c)
{
    if (hidden())
        return;
    // A character within the BMP is one QChar; one above U+FFFF is split into a surrogate pair.
    // Both parts go through appendVisible, so a decoded U+00A0 becomes a space.
    if (c <= 0xFFFF) {
        appendVisible(QChar(char16_t(c)));
        return;
    }
    const QChar pair[2] = { QChar::highSurrogate(c), QChar::lowSurrogate(c) };
    appendVisible(pair[0]);
    appendVisible(pair[1]);
}

void HtmlPlainTextBuilder::appendVisible(QChar c)
{
    if (isWhiteSpace(c.unicode())) {
        // White space is dropped at the start of a line and is only pending at its end, so a line
        // never starts or ends with a space.
        if (!m_line.isEmpty())
            m_pendingSpace = true;
        return;
    }
    appendWord(QStringView(&c, 1));
}

void HtmlPlainTextBuilder::appendWord(QStringView word)
{
    if (m_pendingSpace) {
        m_line += u' ';
        m_pendingSpace = false;
    }
    m_line += word;
}

void HtmlPlainTextBuilder::blockBreak()
{
    // A block boundary adds a line only when the current line has text, so "<p>a</p><p>b</p>"
    // gives "a\nb" with no empty line. lineBreak always adds a line, so "a<br><br>b" gives "a", an
    // empty line, then "b".
    if (!m_line.isEmpty())
        lineBreak();
    m_pendingSpace = false;
}

void HtmlPlainTextBuilder::lineBreak()
{
    m_lines.append(m_line);
    m_line.clear();
    m_pendingSpace = false;
}

QString HtmlPlainTextBuilder::result() const
{
    // With no finished lines, the current line is the whole result and has no empty lines to trim.
    if (m_lines.isEmpty())
        return m_line; // one line, already trimmed
    QStringList lines = m_lines;
    if (!m_line.isEmpty())
        lines.append(m_line);
    qsizetype first = 0;
    qsizetype last = lines.size();
    // Empty lines are trimmed only at the two ends; empty lines left by consecutive <br> elements
    // in the middle stay.
    while (first < last && lines.at(first).isEmpty())
        ++first;
    while (last > first && lines.at(last - 1).isEmpty())
        --last;
    return lines.mid(first, last - first).join(u'\n');
}
