#include "JsonTextWriter.h"

#include <charconv>
#include <cmath>

namespace {

void appendEscapedAscii(QByteArray &out, char16_t c)
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out.append("\\\"", 2);
        return;
    case '\\':
        out.append("\\\\", 2);
        return;
    case '/':
        out.append("\\/", 2);
        return;
    case '\b':
        out.append("\\b", 2);
        return;
    case '\f':
        out.append("\\f", 2);
        return;
    case '\n':
        out.append("\\n", 2);
        return;
    case '\r':
        out.append("\\r", 2);
        return;
    case '\t':
        out.append("\\t", 2);
        return;
    default:
        break;
    }
    if (c < 0x20) {
        const char esc[6] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF] };
        out.append(esc, 6);
    } else {
        out.append(char(c));
    }
}

void appendUtf8(QByteArray &out, char32_t cp)
{
    char buf[4];
    int n = 0;
    if (cp < 0x800) {
        buf[n++] = char(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        buf[n++] = char(0xE0 | (cp >> 12));
        buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    } else {
        buf[n++] = char(0xF0 | (cp >> 18));
        buf[n++] = char(0x80 | ((cp >> 12) & 0x3F));
        buf[n++] = char(0x80 | ((cp >> 6) & 0x3F));
    }
    buf[n++] = char(0x80 | (cp & 0x3F));
    out.append(buf, n);
}

// The string's UTF-16 as escaped UTF-8; a lone surrogate becomes U+FFFD.
void appendEscaped(QByteArray &out, const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t *plain = p;
        while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\' && *p != '/')
            ++p;
        if (p > plain) { // a run of plain ASCII, narrowed in place
            const qsizetype old = out.size();
            out.resize(old + (p - plain));
            char *dst = out.data() + old;
            for (const char16_t *q = plain; q < p; ++q)
                *dst++ = char(*q);
        }
        if (p == end)
            break;
        const char16_t c = *p++;
        if (c < 0x80) {
            appendEscapedAscii(out, c);
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            appendUtf8(out, QChar::surrogateToUcs4(c, *p++));
        } else if (QChar::isSurrogate(c)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
}

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype expectedSize)
{
    m_out.reserve(expectedSize);
    m_frames.reserve(16);
}

void JsonTextWriter::newLine()
{
    m_out.append('\n');
    m_out.append(qsizetype(m_frames.size()) * 2, ' ');
}

void JsonTextWriter::beforeValue()
{
    if (m_frames.empty() || m_frames.back().isObject)
        return; // the root, or a member whose key() wrote the separator
    Frame &f = m_frames.back();
    if (f.count++ > 0)
        m_out.append(',');
    newLine();
}

void JsonTextWriter::key(const char *name)
{
    Frame &f = m_frames.back();
    if (f.count++ > 0)
        m_out.append(',');
    f.key = name;
    newLine();
    m_out.append('"');
    m_out.append(name);
    m_out.append("\" : ", 4);
}

void JsonTextWriter::beginObject()
{
    beforeValue();
    m_out.append('{');
    m_frames.push_back({ true, 0, nullptr });
}

void JsonTextWriter::beginArray()
{
    beforeValue();
    m_out.append('[');
    m_frames.push_back({ false, 0, nullptr });
}

void JsonTextWriter::end(char bracket)
{
    const bool empty = m_frames.back().count == 0;
    m_frames.pop_back();
    if (empty) // the platform encoder's form of an empty container: a blank line inside
        m_out.append('\n');
    newLine();
    m_out.append(bracket);
}

void JsonTextWriter::endObject()
{
    end('}');
}

void JsonTextWriter::endArray()
{
    end(']');
}

void JsonTextWriter::string(const QString &text)
{
    beforeValue();
    m_out.append('"');
    appendEscaped(m_out, text);
    m_out.append('"');
}

QByteArray &JsonTextWriter::beginRawString()
{
    beforeValue();
    m_out.append('"');
    return m_out;
}

void JsonTextWriter::endRawString()
{
    m_out.append('"');
}

void JsonTextWriter::number(double value)
{
    beforeValue();
    if (!std::isfinite(value)) {
        fail(QStringLiteral("%1 is not a finite number and can't be written as JSON").arg(value));
        return;
    }
    char buf[32];
    // Shortest text that reads back to the same double; integral values come out without ".0".
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, result.ptr - buf);
}

void JsonTextWriter::integer(qint64 value)
{
    beforeValue();
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, result.ptr - buf);
}

void JsonTextWriter::boolean(bool value)
{
    beforeValue();
    if (value)
        m_out.append("true", 4);
    else
        m_out.append("false", 5);
}

QString JsonTextWriter::path() const
{
    QString p;
    for (const Frame &f : m_frames) {
        if (f.isObject) {
            if (!f.key)
                continue;
            if (!p.isEmpty())
                p += u'.';
            p += QLatin1StringView(f.key);
        } else if (f.count > 0) {
            p += u'[' + QString::number(f.count - 1) + u']';
        }
    }
    return p;
}

void JsonTextWriter::fail(const QString &message)
{
    if (m_failed)
        return;
    m_failed = true;
    const QString where = path();
    m_error = where.isEmpty() ? message : where + QStringLiteral(": ") + message;
}

QByteArray JsonTextWriter::take()
{
    return std::move(m_out);
}
