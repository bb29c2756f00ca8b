#include "interchange/XmlText.h"

namespace {

// A code unit that is no character of XML 1.0 (surrogates are looked at in pairs elsewhere).
// DEL and the C1 controls are characters of XML 1.0, so they stay.
bool isDroppedControl(char16_t c)
{
    const bool c0 = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    return c0 || c == 0xFFFE || c == 0xFFFF;
}

// One pass over the text; every mapping is of a single character, which gives the same
// result as the replacements applied one after another with "&" first.
void escapeInto(QString &out, QStringView text, bool attribute)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        const char16_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        if (ch.isSurrogate() || isDroppedControl(c))
            continue;
        switch (c) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        case u'\'':
            out += QLatin1StringView("&apos;");
            break;
        case u'\n':
            out += attribute ? QStringView(u"&#10;") : QStringView(u"\n");
            break;
        case u'\r':
            out += attribute ? QStringView(u"&#13;") : QStringView(u"\r");
            break;
        case u'\t':
            out += attribute ? QStringView(u"&#9;") : QStringView(u"\t");
            break;
        default:
            out += ch;
        }
    }
}

QString escape(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    escapeInto(out, text, attribute);
    return out;
}

} // namespace

namespace XmlText {

QString escaped(const QString &text)
{
    return escape(text, false);
}

QString attributeEscaped(const QString &text)
{
    return escape(text, true);
}

void appendEscaped(QString &out, QStringView text)
{
    escapeInto(out, text, false);
}

void appendAttributeEscaped(QString &out, QStringView text)
{
    escapeInto(out, text, true);
}

} // namespace XmlText
