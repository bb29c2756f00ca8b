#include "model/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The ASCII characters written as an escape: '"', '\\', '/' and the control characters.
constexpr std::array<bool, 128> asciiEscapeTable()
{
    std::array<bool, 128> table {};
    for (int c = 0; c < 0x20; ++c)
        table[c] = true;
    table['"'] = table['\\'] = table['/'] = true;
    return table;
}

constexpr std::array<bool, 128> needsEscape = asciiEscapeTable();

// At most this many bytes stand for one UTF-16 unit once escaped ("\u001f").
constexpr qsizetype maxBytesPerUnit = 6;
// Texts are escaped in chunks of at most this many units.
constexpr qsizetype maxChunkUnits = 4096;

char *writeEscapedAscii(char *out, char16_t c)
{
    static constexpr char hex[] = "0123456789abcdef";
    char escape;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        escape = char(c);
        break;
    case '\b':
        escape = 'b';
        break;
    case '\f':
        escape = 'f';
        break;
    case '\n':
        escape = 'n';
        break;
    case '\r':
        escape = 'r';
        break;
    case '\t':
        escape = 't';
        break;
    default:
        *out++ = '\\';
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = hex[c >> 4];
        *out++ = hex[c & 0xF];
        return out;
    }
    *out++ = '\\';
    *out++ = escape;
    return out;
}

char *writeUtf8(char *out, char32_t cp)
{
    if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (cp & 0x3F));
    return out;
}

// Writes the UTF-16 text as escaped UTF-8 and returns the end; a lone surrogate becomes
// U+FFFD. out must have room for maxBytesPerUnit bytes per unit.
char *writeEscaped(char *out, const char16_t *p, const char16_t *end)
{
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            if (needsEscape[c])
                out = writeEscapedAscii(out, c);
            else
                *out++ = char(c);
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            out = writeUtf8(out, QChar::surrogateToUcs4(c, *p++));
        } else if (QChar::isSurrogate(c)) {
            out = writeUtf8(out, 0xFFFD);
        } else {
            out = writeUtf8(out, c);
        }
    }
    return out;
}

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype expectedSize)
    : m_out(qMax<qsizetype>(expectedSize, 256), Qt::Uninitialized)
    , m_cursor(m_out.data())
    , m_limit(m_out.data() + m_out.size())
{
    m_frames.reserve(16);
}

void JsonTextWriter::grow(qsizetype n)
{
    const qsizetype used = m_cursor - m_out.constData();
    m_out.resize(qMax(used + n, m_out.size() * 2));
    m_cursor = m_out.data() + used;
    m_limit = m_out.data() + m_out.size();
}

void JsonTextWriter::append(const char *text, qsizetype length)
{
    char *out = room(length);
    std::memcpy(out, text, size_t(length));
    advanceTo(out + length);
}

// Writes a line break and the current indentation; the caller has made room for them.
char *JsonTextWriter::writeNewLine(char *out) const
{
    const qsizetype indent = qsizetype(m_frames.size()) * 2;
    *out++ = '\n';
    std::memset(out, ' ', size_t(indent));
    return out + indent;
}

void JsonTextWriter::beforeValue()
{
    if (m_frames.empty() || m_frames.back().isObject)
        return; // the root, or a member whose key() wrote the separator
    Frame &f = m_frames.back();
    char *out = room(2 + qsizetype(m_frames.size()) * 2);
    if (f.count++ > 0)
        *out++ = ',';
    advanceTo(writeNewLine(out));
}

void JsonTextWriter::key(const char *name, qsizetype length)
{
    Frame &f = m_frames.back();
    char *out = room(2 + qsizetype(m_frames.size()) * 2 + length + 5);
    if (f.count++ > 0)
        *out++ = ',';
    f.key = name;
    out = writeNewLine(out);
    *out++ = '"';
    std::memcpy(out, name, size_t(length));
    out += length;
    std::memcpy(out, "\" : ", 4);
    advanceTo(out + 4);
}

void JsonTextWriter::beginObject()
{
    beforeValue();
    put('{');
    m_frames.push_back({ true, 0, nullptr });
}

void JsonTextWriter::beginArray()
{
    beforeValue();
    put('[');
    m_frames.push_back({ false, 0, nullptr });
}

void JsonTextWriter::end(char bracket)
{
    const bool empty = m_frames.back().count == 0;
    m_frames.pop_back();
    char *out = room(3 + qsizetype(m_frames.size()) * 2);
    if (empty) // the platform encoder's form of an empty container: a blank line inside
        *out++ = '\n';
    out = writeNewLine(out);
    *out++ = bracket;
    advanceTo(out);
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
    put('"');
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        // Long texts go in chunks, so the room asked for stays small.
        const char16_t *chunkEnd = p + qMin<qsizetype>(end - p, maxChunkUnits);
        if (chunkEnd < end && QChar::isHighSurrogate(chunkEnd[-1]))
            ++chunkEnd; // keeps a surrogate pair together
        advanceTo(writeEscaped(room((chunkEnd - p) * maxBytesPerUnit), p, chunkEnd));
        p = chunkEnd;
    }
    put('"');
}

void JsonTextWriter::rawString(QByteArrayView text)
{
    beforeValue();
    char *out = room(text.size() + 2);
    *out++ = '"';
    std::memcpy(out, text.data(), size_t(text.size()));
    out += text.size();
    *out++ = '"';
    advanceTo(out);
}

void JsonTextWriter::number(double value)
{
    beforeValue();
    if (!std::isfinite(value)) {
        fail(QStringLiteral("%1 is not a finite number and can't be written as JSON").arg(value));
        return;
    }
    // The shortest digits that read back to the same double, laid out as the platform encoder
    // does: plain decimal for magnitudes from 1e-4 to below 1e16 (1000000000000, 0.0001,
    // integral values without ".0"), exponent form with at least two exponent digits outside
    // them (1e-05, 1e+16).
    constexpr qsizetype maxLength = 32;
    char *out = room(maxLength);
    // (The shortest digits of a double below 1e-4 never read as 1e-04, nor those of one below
    // 1e16 as 1e+16, so the magnitude decides exactly as the written exponent would.)
    const double magnitude = std::abs(value);
    const bool plain = value == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    advanceTo(std::to_chars(out, out + maxLength, value, format).ptr);
}

void JsonTextWriter::integer(qint64 value)
{
    beforeValue();
    constexpr qsizetype maxLength = 24;
    char *out = room(maxLength);
    advanceTo(std::to_chars(out, out + maxLength, value).ptr);
}

void JsonTextWriter::boolean(bool value)
{
    beforeValue();
    if (value)
        append("true", 4);
    else
        append("false", 5);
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
    m_out.resize(m_cursor - m_out.constData());
    m_cursor = m_limit = nullptr;
    return std::move(m_out);
}
