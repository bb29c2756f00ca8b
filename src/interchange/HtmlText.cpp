#include "interchange/HtmlText.h"

#include "interchange/HtmlEntities.h"
#include "interchange/HtmlPlainTextBuilder.h"

#include <algorithm>

namespace {

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Where a tag name that starts at `at` ends: at white space, "/" or ">".
qsizetype tagNameEnd(QStringView s, qsizetype at)
{
    while (at < s.size() && !isHtmlSpace(s.at(at)) && s.at(at) != u'/' && s.at(at) != u'>')
        ++at;
    return at;
}

struct TagEnd
{
    qsizetype next = -1; // just past the ">", or -1 when the tag is never closed
    bool selfClosing = false;
};

// Finds the ">" that closes a tag whose attributes start at `at`; a ">" inside a quoted
// attribute value does not close it.
TagEnd tagEnd(QStringView s, qsizetype at)
{
    QChar previous;
    for (qsizetype i = at; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'>')
            return { i + 1, previous == u'/' };
        if (c == u'=') {
            qsizetype v = i + 1;
            while (v < s.size() && isHtmlSpace(s.at(v)))
                ++v;
            if (v < s.size() && (s.at(v) == u'"' || s.at(v) == u'\'')) {
                const qsizetype close = s.indexOf(s.at(v), v + 1);
                if (close < 0)
                    return {};
                i = close;
                previous = s.at(close);
                continue;
            }
        }
        if (!isHtmlSpace(c))
            previous = c;
    }
    return {};
}

// Where the content of a raw-text element (title, style, script) ends: at its end tag, or at
// the end of the page when it has none.
qsizetype rawTextEnd(QStringView s, qsizetype from, QStringView name)
{
    for (qsizetype i = s.indexOf(u"</", from); i >= 0; i = s.indexOf(u"</", i + 2)) {
        const qsizetype after = i + 2 + name.size();
        if (s.sliced(i + 2).startsWith(name, Qt::CaseInsensitive)
            && (after == s.size() || isHtmlSpace(s.at(after)) || s.at(after) == u'/' || s.at(after) == u'>'))
            return i;
    }
    return s.size();
}

bool isRawTextElement(QStringView name)
{
    return name.compare(u"title", Qt::CaseInsensitive) == 0 || name.compare(u"style", Qt::CaseInsensitive) == 0
        || name.compare(u"script", Qt::CaseInsensitive) == 0;
}

// The value of an ASCII digit (hexadecimal ones too when hex), or -1.
int digitValue(char16_t c, bool hex)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads the character reference at `at` (which holds "&"); returns where the text goes on, or
// `at` when the "&" starts no known reference and is text itself.
qsizetype readReference(QStringView s, qsizetype at, char32_t &decoded)
{
    qsizetype i = at + 1;
    if (i < s.size() && s.at(i) == u'#') {
        ++i;
        const bool hex = i < s.size() && (s.at(i) == u'x' || s.at(i) == u'X');
        if (hex)
            ++i;
        const qsizetype digitsStart = i;
        char32_t value = 0;
        bool tooLarge = false;
        for (; i < s.size(); ++i) {
            const int d = digitValue(s.at(i).unicode(), hex);
            if (d < 0)
                break;
            if (!tooLarge) {
                value = value * (hex ? 16 : 10) + char32_t(d);
                tooLarge = value > 0x10FFFF;
            }
        }
        if (i == digitsStart)
            return at;
        if (i < s.size() && s.at(i) == u';')
            ++i;
        const bool valid = !tooLarge && value != 0 && (value < 0xD800 || value > 0xDFFF);
        decoded = valid ? value : char32_t(0xFFFD);
        return i;
    }
    const qsizetype limit = std::min(s.size(), i + HtmlEntities::maxNameLength + 1);
    const qsizetype semicolon = s.sliced(i, limit - i).indexOf(u';');
    if (semicolon <= 0)
        return at;
    const std::optional<char32_t> named = HtmlEntities::character(s.sliced(i, semicolon));
    if (!named)
        return at;
    decoded = *named;
    return i + semicolon + 1;
}

// Reads the markup that starts with the "<" at `at`, telling the builder about elements;
// returns where the text goes on, or `at` when this "<" starts no markup and is text itself.
qsizetype readMarkup(QStringView s, qsizetype at, HtmlPlainTextBuilder &out)
{
    const QChar next = at + 1 < s.size() ? s.at(at + 1) : QChar();
    if (next == u'!' && s.sliced(at).startsWith(u"<!--")) {
        const qsizetype end = s.indexOf(u"-->", at + 4);
        return end < 0 ? s.size() : end + 3;
    }
    if (next == u'!' || next == u'?' || (next == u'/' && !(at + 2 < s.size() && isAsciiLetter(s.at(at + 2))))) {
        // A declaration, a processing instruction or a bogus comment: up to the next ">".
        const qsizetype end = s.indexOf(u'>', at + 2);
        return end < 0 ? s.size() : end + 1;
    }
    const bool closing = next == u'/';
    if (!closing && !isAsciiLetter(next))
        return at;
    const qsizetype nameStart = at + (closing ? 2 : 1);
    const qsizetype nameEnd = tagNameEnd(s, nameStart);
    const QStringView name = s.sliced(nameStart, nameEnd - nameStart);
    const TagEnd end = tagEnd(s, nameEnd);
    if (end.next < 0)
        return s.size(); // an unclosed tag at the end: nothing readable follows
    if (closing) {
        out.endElement(name);
        return end.next;
    }
    out.startElement(name, end.selfClosing);
    if (!end.selfClosing && isRawTextElement(name))
        return rawTextEnd(s, end.next, name); // its content is never shown, nor read as markup
    return end.next;
}

} // namespace

bool HtmlText::isHtml(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isHtmlSpace(text.at(i)))
        ++i;
    const QStringView rest = text.sliced(i);
    if (!rest.startsWith(u"<html", Qt::CaseInsensitive))
        return false;
    const QChar after = rest.size() > 5 ? rest.at(5) : QChar(u'>');
    return isHtmlSpace(after) || after == u'>' || after == u'/';
}

QString HtmlText::toPlainText(QStringView html)
{
    HtmlPlainTextBuilder out;
    qsizetype textStart = 0; // the text not yet handed to the builder starts here
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == u'<') {
            out.text(html.sliced(textStart, i - textStart));
            textStart = i;
            const qsizetype next = readMarkup(html, i, out);
            i = next == i ? i + 1 : next; // a "<" that starts no markup stays in the text
            if (next != textStart)
                textStart = next;
        } else if (c == u'&') {
            char32_t decoded = 0;
            const qsizetype next = readReference(html, i, decoded);
            if (next == i) { // an "&" that starts no reference is text
                ++i;
                continue;
            }
            out.text(html.sliced(textStart, i - textStart));
            out.character(decoded);
            i = textStart = next;
        } else {
            ++i;
        }
    }
    out.text(html.sliced(textStart));
    return out.result();
}
