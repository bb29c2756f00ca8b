#include "HtmlText.h"

#include <QSet>

namespace {

bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Elements whose content is not text the reader sees.
bool isHiddenElement(const QString &name)
{
    return name == u"head" || name == u"style" || name == u"script" || name == u"title";
}

// Elements that start a new line.
bool isBlockElement(const QString &name)
{
    static const QSet<QString> blocks { "p", "div", "br", "li", "tr", "ul", "ol", "table", "blockquote", "pre", "hr",
        "h1", "h2", "h3", "h4", "h5", "h6", "body" };
    return blocks.contains(name);
}

// Builds the plain text with HTML's white-space rules.
class PlainTextWriter
{
public:
    void text(QChar c)
    {
        if (m_pendingSpace && !m_out.isEmpty() && !m_out.endsWith(u'\n'))
            m_out += u' ';
        m_pendingSpace = false;
        m_out += c;
    }
    void text(const QString &s)
    {
        for (QChar c : s)
            text(c);
    }
    void space() { m_pendingSpace = true; }
    void lineBreak()
    {
        m_pendingSpace = false;
        while (m_out.endsWith(u' '))
            m_out.chop(1);
        if (!m_out.isEmpty() && !m_out.endsWith(u'\n'))
            m_out += u'\n';
    }
    QString result()
    {
        lineBreak();
        if (m_out.endsWith(u'\n'))
            m_out.chop(1);
        return m_out;
    }

private:
    QString m_out;
    bool m_pendingSpace = false;
};

// The text of an entity such as "amp" or "#12391"; empty when unknown.
QString decodeEntity(QStringView name)
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint cp = name.startsWith(u"#x") || name.startsWith(u"#X") ? name.sliced(2).toUInt(&ok, 16)
                                                                         : name.sliced(1).toUInt(&ok, 10);
        if (!ok)
            return {};
        if (cp == 0xA0)
            return QStringLiteral(" ");
        const bool valid = cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        const char32_t c = valid ? char32_t(cp) : char32_t(0xFFFD);
        return QString::fromUcs4(&c, 1);
    }
    if (name == u"amp")
        return QStringLiteral("&");
    if (name == u"lt")
        return QStringLiteral("<");
    if (name == u"gt")
        return QStringLiteral(">");
    if (name == u"quot")
        return QStringLiteral("\"");
    if (name == u"apos")
        return QStringLiteral("'");
    if (name == u"nbsp")
        return QStringLiteral(" ");
    return {};
}

QString tagName(QStringView tag)
{
    qsizetype i = tag.startsWith(u'/') ? 1 : 0;
    const qsizetype begin = i;
    while (i < tag.size() && tag.at(i).isLetterOrNumber())
        ++i;
    return tag.sliced(begin, i - begin).toString().toLower();
}

} // namespace

bool HtmlText::isHtml(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isHtmlSpace(text.at(i)))
        ++i;
    return QStringView(text).sliced(i).startsWith(u"<html", Qt::CaseInsensitive);
}

QString HtmlText::toPlainText(const QString &html)
{
    PlainTextWriter out;
    const QStringView s(html);
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == u'<') {
            if (s.sliced(i).startsWith(u"<!--")) {
                const qsizetype end = s.indexOf(u"-->", i + 4);
                i = end < 0 ? s.size() : end + 3;
                continue;
            }
            const qsizetype close = s.indexOf(u'>', i);
            if (close < 0)
                break; // an unclosed tag at the end: nothing readable follows
            const QStringView tag = s.sliced(i + 1, close - i - 1);
            const QString name = tagName(tag);
            i = close + 1;
            if (!tag.startsWith(u'/') && isHiddenElement(name)) {
                const qsizetype end = s.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                i = end < 0 ? s.size() : end;
            } else if (isBlockElement(name)) {
                out.lineBreak();
            }
        } else if (c == u'&') {
            // Entity names are short: looking further for the ";" would make a text of many "&"
            // quadratic.
            const qsizetype nameEnd = s.sliced(i + 1, qMin<qsizetype>(10, s.size() - i - 1)).indexOf(u';');
            const qsizetype semi = nameEnd < 0 ? -1 : i + 1 + nameEnd;
            const QString decoded = semi >= 0 ? decodeEntity(s.sliced(i + 1, semi - i - 1)) : QString();
            if (decoded.isEmpty()) {
                out.text(c);
                ++i;
            } else {
                out.text(decoded);
                i = semi + 1;
            }
        } else if (isHtmlSpace(c)) {
            out.space();
            ++i;
        } else {
            out.text(c);
            ++i;
        }
    }
    return out.result();
}
