#include "interchange/XmlMarkupGuard.h"

namespace {

bool isXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool endsName(QChar c)
{
    return isXmlSpace(c) || c == u'=' || c == u'>' || c == u'/' || c == u'<';
}

QString where(QStringView xml, qsizetype offset)
{
    const QStringView before = xml.first(offset);
    const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
    return QStringLiteral("line %1, column %2").arg(before.count(u'\n') + 1).arg(offset - lineStart + 1);
}

// Counts the attributes of the start tag whose "<" is at `at`, stopping once there are more
// than `limit`; `end` receives where the scan stopped, never past the next "<". Text that is not
// a well-formed tag ends the count early (the reader reports it).
qsizetype countAttributes(QStringView xml, qsizetype at, qsizetype limit, qsizetype &end)
{
    const qsizetype size = xml.size();
    qsizetype i = at + 1;
    while (i < size && !endsName(xml.at(i)))
        ++i;
    qsizetype count = 0;
    while (count <= limit) {
        while (i < size && isXmlSpace(xml.at(i)))
            ++i;
        const qsizetype nameStart = i;
        while (i < size && !endsName(xml.at(i)))
            ++i;
        if (i == nameStart)
            break;
        while (i < size && isXmlSpace(xml.at(i)))
            ++i;
        if (i >= size || xml.at(i) != u'=')
            break;
        ++i;
        while (i < size && isXmlSpace(xml.at(i)))
            ++i;
        if (i >= size || (xml.at(i) != u'"' && xml.at(i) != u'\''))
            break;
        // A value holds no "<": stopping there keeps every "<" of the text looked at once,
        // so a stray quote can't hide a tag from the count.
        const QChar quote = xml.at(i);
        qsizetype close = i + 1;
        while (close < size && xml.at(close) != quote && xml.at(close) != u'<')
            ++close;
        if (close >= size || xml.at(close) != quote) {
            i = close;
            break;
        }
        i = close + 1;
        ++count;
    }
    end = i;
    return count;
}

// A use of a declared entity: "&" and a name other than the five XML defines itself.
bool isDeclaredEntityReference(QStringView rest)
{
    if (rest.isEmpty() || !(rest.front().isLetter() || rest.front() == u'_' || rest.front() == u':'))
        return false;
    for (const char16_t *name : { u"amp;", u"lt;", u"gt;", u"quot;", u"apos;" })
        if (rest.startsWith(QStringView(name)))
            return false;
    return true;
}

std::optional<QString> tooManyEntityReferences(QStringView xml, qsizetype limit)
{
    qsizetype count = 0;
    for (qsizetype i = xml.indexOf(u'&'); i >= 0; i = xml.indexOf(u'&', i + 1)) {
        if (isDeclaredEntityReference(xml.sliced(i + 1)) && ++count > limit)
            return QStringLiteral("%1: the document uses its entities more than %2 times.")
                .arg(where(xml, i))
                .arg(limit);
    }
    return std::nullopt;
}

// "<!ENTITY %": a parameter entity, whose text is read as more declarations. Its replacement
// can hold an attribute-list declaration written with character references, which no scan of
// the raw text would see, and each use repeats it.
bool declaresParameterEntity(QStringView rest)
{
    const QStringView keyword = u"<!ENTITY";
    if (!rest.startsWith(keyword))
        return false;
    qsizetype i = keyword.size();
    if (i >= rest.size() || !isXmlSpace(rest.at(i)))
        return false;
    while (i < rest.size() && isXmlSpace(rest.at(i)))
        ++i;
    return i < rest.size() && rest.at(i) == u'%';
}

} // namespace

std::optional<QString> XmlMarkupGuard::refusal(QStringView xml)
{
    qsizetype i = 0;
    while ((i = xml.indexOf(u'<', i)) >= 0) {
        const QStringView rest = xml.sliced(i);
        if (rest.startsWith(u"<!ATTLIST"))
            return QStringLiteral("%1: the document declares attribute lists, which are not read.").arg(where(xml, i));
        if (declaresParameterEntity(rest))
            return QStringLiteral("%1: the document declares parameter entities, which are not read.")
                .arg(where(xml, i));
        if (rest.size() < 2 || rest.at(1) == u'!' || rest.at(1) == u'?' || rest.at(1) == u'/') {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        if (countAttributes(xml, i, maxAttributes, end) > maxAttributes)
            return QStringLiteral("%1: an element has more than %2 attributes.").arg(where(xml, i)).arg(maxAttributes);
        i = std::max(end, i + 1);
    }
    return tooManyEntityReferences(xml, maxEntityReferences);
}
