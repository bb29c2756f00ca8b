/*
 * Implements the pull reader over a byte view. The constructor skips a byte order mark and checks
 * all of the UTF-8 up front; after that, each read peeks at the first byte, scans its value in
 * place and moves m_p past it. Opening an object or array pushes a Frame onto m_frames, and
 * nextMember or nextElement consume the separators and pop that frame at the closing bracket, so
 * skipValue can walk any depth with a loop. Strings without escapes come back as views into the
 * input, and strings with escapes are decoded into m_scratch. Every failure goes through failWith,
 * which keeps only the first message, prefixed by the key path built from the frames.
 */
#include "model/JsonPullReader.h"

#include "model/Utf8Text.h"

#include <QtEndian>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWhitespace(char c)
{
    // The c <= ' ' test turns most bytes away with a single comparison before the four equality
    // checks.
    return c <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

// Past a run of spaces, eight bytes at a time: pretty-printed documents are mostly indentation.
const char *skipSpaces(const char *p, const char *end)
{
    // A word equal to this holds eight spaces.
    constexpr quint64 spaces = 0x2020202020202020ULL;
    while (end - p >= 8) {
        // Read as little-endian, the first byte in memory is the lowest one in the word.
        const quint64 word = qFromLittleEndian<quint64>(p);
        if (word != spaces)
            return p + std::countr_zero(word ^ spaces) / 8;
        p += 8;
    }
    // A tail shorter than eight bytes is read one byte at a time.
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// A byte that ends a plain run of string content: the closing quote, an escape or a
// control character (which JSON does not allow unescaped).
bool endsPlainRun(char c)
{
    // The uchar cast makes bytes 0x80 and above count as plain content rather than as negative
    // chars below 0x20.
    return c == '"' || c == '\\' || uchar(c) < 0x20;
}

// Whether any of the eight bytes in the word ends a plain run. Tests all eight at once
// with the usual carry tricks: (v - 0x01..) & ~v & 0x80.. is non-zero exactly when some
// byte of v is zero, and with 0x20.. in place of 0x01.. when some byte is below 0x20.
bool wordEndsPlainRun(quint64 word)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highBits = 0x8080808080808080ULL;
    const quint64 quote = word ^ (ones * '"');
    const quint64 backslash = word ^ (ones * '\\');
    const quint64 zeroByte = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash);
    // ~word clears the high bit of any byte 0x80 or above, so UTF-8 bytes never count as control
    // characters.
    const quint64 control = (word - ones * 0x20) & ~word;
    return (zeroByte | control) & highBits;
}

// The first byte from p on that ends a plain run of string content, or end.
const char *findEndOfPlainRun(const char *p, const char *end)
{
    while (end - p >= 8) {
        quint64 word;
        // memcpy reads an unaligned word without breaking aliasing rules.
        std::memcpy(&word, p, 8);
        // A hit only says that some byte of the word ends the run; the byte loop below finds which
        // one.
        if (wordEndsPlainRun(word))
            break;
        p += 8;
    }
    while (p < end && !endsPlainRun(*p))
        ++p;
    return p;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at p, or 0 (overlong forms, surrogates and code points
// above U+10FFFF are invalid).
int utf8SequenceLength(const uchar *p, const uchar *end)
{
    const uchar c = p[0];
    int length;
    uchar low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only start overlong two-byte forms, and a lone continuation byte 80..BF
    // falls to the final else branch.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // After E0 the second byte must be A0 or more, or the code point would fit in two bytes;
        // after ED it must be at most 9F, which keeps out the surrogates U+D800..U+DFFF.
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before p[1] is read, so a sequence cut off by the end of the text is
    // invalid rather than read past end.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return length;
}

// cp stays at most 0x10FFFF, because decodeEscapes only passes four hex digits or a combined
// surrogate pair. For example, U+20AC gives E2 82 AC.
void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

// Decimal exponent of the leading significant digit of a JSON number text, so that an
// out-of-range result can be told apart as overflow (>= 0) or underflow (< 0).
long long leadingExponent(const char *p, const char *end)
{
    if (*p == '-')
        ++p;
    long long intDigits = 0;
    bool seenNonZero = false;
    long long leadingFractionZeros = 0;
    for (; p < end && isDigit(*p); ++p) {
        if (*p != '0' || seenNonZero) {
            seenNonZero = true;
            ++intDigits;
        }
    }
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p) {
            if (*p != '0')
                seenNonZero = true;
            if (!seenNonZero)
                ++leadingFractionZeros;
        }
    }
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        // scanNumber has already checked that a digit follows the e and any sign, so *p is inside
        // the text.
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        for (; p < end && isDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    return (intDigits > 0 ? intDigits - 1 : -leadingFractionZeros - 1) + exponent;
}

// The words for the "found" part of failKind's message; End and Invalid fall to the default.
const char *kindName(JsonPullReader::Kind kind)
{
    switch (kind) {
    case JsonPullReader::Kind::Null:
        return "null";
    case JsonPullReader::Kind::Boolean:
        return "a boolean";
    case JsonPullReader::Kind::Number:
        return "a number";
    case JsonPullReader::Kind::String:
        return "a string";
    case JsonPullReader::Kind::Array:
        return "an array";
    case JsonPullReader::Kind::Object:
        return "an object";
    default:
        return "no value";
    }
}

} // namespace

JsonPullReader::JsonPullReader(QByteArrayView bytes, int maxDepth)
    : m_begin(bytes.data())
    , m_p(bytes.data())
    , m_end(bytes.data() + bytes.size())
    , m_maxDepth(maxDepth)
{
    // Reserved so that the first sixteen nesting levels never reallocate.
    m_frames.reserve(16);
    // A byte order mark is tolerated, as the platform decoder does.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_p += 3;
    // The result is not used here: a failure sets m_failed, and every later call then returns
    // false.
    checkUtf8();
}

bool JsonPullReader::checkUtf8()
{
    const uchar *p = reinterpret_cast<const uchar *>(m_p);
    const uchar *end = reinterpret_cast<const uchar *>(m_end);
    while (p < end) {
        // Plain ASCII eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // Any set high bit means a non-ASCII byte in the word, and the per-byte code below
            // takes over from the start of that word.
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0) {
            // m_p is moved to the bad byte so that failSyntax reports its line and column.
            m_p = reinterpret_cast<const char *>(p);
            failSyntax("the text is not valid UTF-8");
            return false;
        }
        p += length;
    }
    return true;
}

void JsonPullReader::skipWhitespace()
{
    // A local cursor: the compiler must otherwise reload m_p after every byte read, as a
    // char read may alias it.
    const char *p = m_p;
    // After each whitespace byte, any run of spaces is skipped a word at a time, so a newline
    // followed by indentation costs only a few steps.
    while (p < m_end && isWhitespace(*p))
        p = skipSpaces(p + 1, m_end);
    m_p = p;
}

JsonPullReader::Kind JsonPullReader::peek()
{
    if (m_failed)
        return Kind::Invalid;
    skipWhitespace();
    if (m_p == m_end)
        return Kind::End;
    // Only the first byte is judged: "tru" still reports Boolean and "-x" reports Number, and the
    // read that follows fails.
    switch (*m_p) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
    case 'f':
        return Kind::Boolean;
    case 'n':
        return Kind::Null;
    case '-':
        return Kind::Number;
    default:
        return isDigit(*m_p) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonPullReader::push(bool isObject)
{
    // The depth counts open objects and arrays together; with the default of 512, the 513th nested
    // opening fails.
    if (qsizetype(m_frames.size()) >= m_maxDepth) {
        failSyntax(qPrintable(QStringLiteral("nesting deeper than %1 levels").arg(m_maxDepth)));
        return false;
    }
    ++m_p;
    // first is true, and index starts at -1 so that nextElement's increment numbers the first
    // element 0. The key stays null so that path() leaves this object out until a member has been
    // read.
    m_frames.push_back({ isObject, true, -1, {} });
    return true;
}

bool JsonPullReader::beginObject()
{
    if (peek() != Kind::Object) {
        failKind("an object");
        return false;
    }
    return push(true);
}

bool JsonPullReader::beginArray()
{
    if (peek() != Kind::Array) {
        failKind("an array");
        return false;
    }
    return push(false);
}

bool JsonPullReader::nextMember(QByteArrayView &key)
{
    if (m_failed)
        return false;
    Frame &frame = m_frames.back();
    skipWhitespace();
    // '}' is only accepted here, before any comma is consumed; a '}' after ',' reaches the key
    // check below and fails, so trailing commas are refused.
    if (m_p < m_end && *m_p == '}') {
        ++m_p;
        m_frames.pop_back();
        return false;
    }
    if (!frame.first) {
        if (m_p == m_end || *m_p != ',') {
            failSyntax("expected ',' or '}'");
            return false;
        }
        ++m_p;
        skipWhitespace();
    }
    frame.first = false;
    if (m_p == m_end || *m_p != '"') {
        failSyntax("expected a key in double quotes");
        return false;
    }
    QByteArrayView raw;
    if (!scanString(key, &raw))
        return false;
    // path() prints the raw key, escapes included, because a decoded key may live in m_scratch,
    // which the next escaped string overwrites.
    frame.key = raw;
    skipWhitespace();
    if (m_p == m_end || *m_p != ':') {
        failSyntax("expected ':' after a key");
        return false;
    }
    ++m_p;
    // The member's value is left for the caller, who must consume it before calling nextMember
    // again, or the comma check fails.
    return true;
}

bool JsonPullReader::nextElement()
{
    if (m_failed)
        return false;
    Frame &frame = m_frames.back();
    skipWhitespace();
    if (m_p < m_end && *m_p == ']') {
        ++m_p;
        m_frames.pop_back();
        return false;
    }
    if (!frame.first) {
        if (m_p == m_end || *m_p != ',') {
            failSyntax("expected ',' or ']'");
            return false;
        }
        ++m_p;
        skipWhitespace();
        // Without this check, "[1,]" would yield a second element, and that element's read would
        // then fail with a less precise message.
        if (m_p < m_end && *m_p == ']') {
            failSyntax("expected a value after ','");
            return false;
        }
    }
    frame.first = false;
    // index runs -1, 0, 1, ...: it names the element about to be read, as path() shows it.
    ++frame.index;
    return true;
}

bool JsonPullReader::scanString(QByteArrayView &utf8, QByteArrayView *raw)
{
    // m_p is at the opening quote; every caller checks for it first.
    const char *start = m_p + 1; // past the opening quote
    m_p = findEndOfPlainRun(start, m_end);
    if (m_p == m_end) {
        failSyntax("unterminated string");
        return false;
    }
    if (*m_p == '"') {
        // Both views are made from the pointers; copying utf8 into raw would read it back
        // straight after writing it, which stalls.
        utf8 = QByteArrayView(start, m_p - start);
        if (raw)
            *raw = QByteArrayView(start, m_p - start);
        ++m_p;
        return true;
    }
    if (*m_p == '\\') {
        // decodeEscapes resumes at the backslash, first copying the plain prefix from start into
        // m_scratch.
        if (!decodeEscapes(start, utf8))
            return false;
        // m_p is past the closing quote by now, so m_p - 1 leaves the quote out; raw keeps the
        // escapes as written.
        if (raw)
            *raw = QByteArrayView(start, m_p - 1 - start);
        return true;
    }
    failSyntax("unescaped control character in a string");
    return false;
}

// Continues a string at its first backslash, decoding into the scratch buffer.
bool JsonPullReader::decodeEscapes(const char *from, QByteArrayView &utf8)
{
    // Every escaped string shares m_scratch, so a view from an earlier call is no longer valid
    // after this clear.
    m_scratch.clear();
    m_scratch.append(from, m_p - from);
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '"') {
            ++m_p;
            utf8 = QByteArrayView(m_scratch);
            return true;
        }
        if (uchar(c) < 0x20) {
            failSyntax("unescaped control character in a string");
            return false;
        }
        if (c != '\\') {
            const char *plain = m_p;
            m_p = findEndOfPlainRun(m_p, m_end);
            m_scratch.append(plain, m_p - plain);
            continue;
        }
        // A backslash needs at least one byte after it.
        if (m_end - m_p < 2) {
            failSyntax("unterminated string");
            return false;
        }
        const char e = m_p[1];
        m_p += 2;
        switch (e) {
        case '"':
            m_scratch.append('"');
            continue;
        case '\\':
            m_scratch.append('\\');
            continue;
        case '/':
            m_scratch.append('/');
            continue;
        case 'b':
            m_scratch.append('\b');
            continue;
        case 'f':
            m_scratch.append('\f');
            continue;
        case 'n':
            m_scratch.append('\n');
            continue;
        case 'r':
            m_scratch.append('\r');
            continue;
        case 't':
            m_scratch.append('\t');
            continue;
        case 'u':
            break;
        default:
            // m_p goes back to the backslash so that the error column points at it.
            m_p -= 2;
            failSyntax("invalid escape sequence in a string");
            return false;
        }
        // Reads exactly four hex digits at m_p and moves past them only when all four are valid.
        auto hex4 = [this](char32_t &out) {
            if (m_end - m_p < 4)
                return false;
            out = 0;
            for (int i = 0; i < 4; ++i) {
                const int v = hexValue(m_p[i]);
                if (v < 0)
                    return false;
                out = out << 4 | char32_t(v);
            }
            m_p += 4;
            return true;
        };
        char32_t cp;
        if (!hex4(cp)) {
            failSyntax("invalid \\u escape in a string");
            return false;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t low;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u' || (m_p += 2, !hex4(low)) || low < 0xDC00
                || low > 0xDFFF) {
                failSyntax("unpaired surrogate in a \\u escape");
                return false;
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            failSyntax("unpaired surrogate in a \\u escape");
            return false;
        }
        appendUtf8(m_scratch, cp);
    }
    // The input ran out before a closing quote.
    failSyntax("unterminated string");
    return false;
}

bool JsonPullReader::readString(QByteArrayView &utf8)
{
    if (peek() != Kind::String) {
        failKind("a string");
        return false;
    }
    return scanString(utf8, nullptr);
}

bool JsonPullReader::readString(QString &text)
{
    QByteArrayView utf8;
    if (!readString(utf8))
        return false;
    text = utf8ToText(utf8);
    return true;
}

// Checks the JSON number grammar from the current position; start receives its first byte.
bool JsonPullReader::scanNumber(const char *&start)
{
    start = m_p;
    const char *p = m_p;
    if (p < m_end && *p == '-')
        ++p;
    // A leading 0 stands alone: for "01" the scan stops after the 0 and leaves "1" for the next
    // read, which fails.
    if (p < m_end && *p == '0') {
        ++p;
    } else if (p < m_end && isDigit(*p)) {
        while (p < m_end && isDigit(*p))
            ++p;
    } else {
        m_p = p;
        failSyntax("invalid number");
        return false;
    }
    if (p < m_end && *p == '.') {
        ++p;
        // A point needs a digit after it, so "1." and "1.e5" fail.
        if (p == m_end || !isDigit(*p)) {
            m_p = p;
            failSyntax("invalid number");
            return false;
        }
        while (p < m_end && isDigit(*p))
            ++p;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        // The exponent needs at least one digit, so "1e" and "1e+" fail.
        if (p == m_end || !isDigit(*p)) {
            m_p = p;
            failSyntax("invalid number");
            return false;
        }
        while (p < m_end && isDigit(*p))
            ++p;
    }
    m_p = p;
    return true;
}

bool JsonPullReader::readDouble(double &value)
{
    if (peek() != Kind::Number) {
        failKind("a number");
        return false;
    }
    const char *start;
    if (!scanNumber(start))
        return false;
    // from_chars reads only the text scanNumber accepted, and it does not depend on the locale.
    const auto result = std::from_chars(start, m_p, value);
    // An out-of-range result is sorted by magnitude: 1e-400 reads as zero, while 1e400 fails.
    if (result.ec == std::errc::result_out_of_range) {
        if (leadingExponent(start, m_p) < 0) {
            // The sign is kept, so -1e-400 gives -0.0.
            value = *start == '-' ? -0.0 : 0.0; // too small for a double: it reads as zero
            return true;
        }
        // The quoted number is cut to 40 characters so that a very long literal does not swamp the
        // message.
        fail(QStringLiteral("the number %1 is too large").arg(QString::fromLatin1(start, qMin(m_p - start, 40))));
        return false;
    }
    // A result.ptr short of m_p would mean from_chars stopped before the end of the text
    // scanNumber accepted.
    if (result.ec != std::errc() || result.ptr != m_p || !std::isfinite(value)) {
        fail(QStringLiteral("the number %1 can't be read").arg(QString::fromLatin1(start, qMin(m_p - start, 40))));
        return false;
    }
    return true;
}

bool JsonPullReader::readInteger(qint64 &value)
{
    if (peek() != Kind::Number) {
        failKind("a number");
        return false;
    }
    const char *start = m_p;
    // A look past the digits, which consumes nothing, picks the route: only a following '.', 'e'
    // or 'E' sends the number through readDouble.
    const char *p = *start == '-' ? start + 1 : start;
    while (p < m_end && isDigit(*p))
        ++p;
    const bool plainInteger = p == m_end || (*p != '.' && *p != 'e' && *p != 'E');
    if (plainInteger) {
        const char *numberStart;
        if (!scanNumber(numberStart))
            return false;
        // An exact 64-bit conversion, so 9007199254740993 keeps its last digit, which a double
        // would round off; 9223372036854775808 fails as out of range.
        const auto result = std::from_chars(numberStart, m_p, value);
        if (result.ec == std::errc() && result.ptr == m_p)
            return true;
        fail(QStringLiteral("the number %1 is out of the integer range")
                 .arg(QString::fromLatin1(numberStart, qMin(m_p - numberStart, 40))));
        return false;
    }
    // Fraction or exponent forms are accepted when their value is integral.
    const char *numberStart = m_p;
    double d;
    if (!readDouble(d))
        return false;
    // The bounds are -2^63 and 2^63. The upper one is excluded because 2^63 itself does not fit in
    // qint64, while -2^63 does.
    if (d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
        fail(QStringLiteral("the number %1 is not an integer")
                 .arg(QString::fromLatin1(numberStart, qMin(m_p - numberStart, 40))));
        return false;
    }
    value = qint64(d);
    return true;
}

bool JsonPullReader::literal(const char *word, qsizetype length)
{
    // The whole word must be present, so "nul" or "fals" at the end of the text fail here.
    if (m_end - m_p < length || std::memcmp(m_p, word, length) != 0) {
        failUnexpected();
        return false;
    }
    m_p += length;
    return true;
}

bool JsonPullReader::readBoolean(bool &value)
{
    if (peek() != Kind::Boolean) {
        failKind("a boolean");
        return false;
    }
    // peek has guaranteed a 't' or an 'f' here, so the first byte chooses which word to match.
    value = *m_p == 't';
    return value ? literal("true", 4) : literal("false", 5);
}

bool JsonPullReader::readNull()
{
    if (peek() != Kind::Null) {
        failKind("null");
        return false;
    }
    return literal("null", 4);
}

bool JsonPullReader::skipValue()
{
    // The frames already open belong to the caller, and skipping ends when the stack is back to
    // this depth.
    const size_t base = m_frames.size();
    QByteArrayView key;
    for (;;) {
        if (m_frames.size() > base) {
            // Inside a nested value the loop first moves to its next member or element; false
            // without a failure means that container has just closed.
            const bool more = m_frames.back().isObject ? nextMember(key) : nextElement();
            if (m_failed)
                return false;
            if (!more) {
                if (m_frames.size() == base)
                    return true;
                continue;
            }
        }
        bool ok;
        double number;
        bool boolean;
        switch (peek()) {
        case Kind::Object:
            ok = push(true);
            break;
        case Kind::Array:
            ok = push(false);
            break;
        case Kind::String:
            // Strings, numbers and literals are scanned and thrown away; key serves only as a
            // throwaway view.
            ok = scanString(key, nullptr);
            break;
        case Kind::Number:
            ok = readDouble(number);
            break;
        case Kind::Boolean:
            ok = readBoolean(boolean);
            break;
        case Kind::Null:
            ok = readNull();
            break;
        default:
            failUnexpected();
            return false;
        }
        if (!ok)
            return false;
        // A scalar at the starting depth is the whole value; a container only returns once its own
        // frame is popped in the branch above.
        if (m_frames.size() == base)
            return true;
    }
}

void JsonPullReader::failKind(const char *expected)
{
    // If the reader had already failed, that earlier error stands.
    const Kind kind = peek();
    if (m_failed)
        return;
    // At the end of the text or on an unrecognised byte, the message is a syntax error with line
    // and column rather than a kind mismatch.
    if (kind == Kind::Invalid || kind == Kind::End)
        failUnexpected();
    else
        fail(QStringLiteral("expected %1, found %2")
                 .arg(QLatin1StringView(expected), QLatin1StringView(kindName(kind))));
}

bool JsonPullReader::finish()
{
    if (m_failed)
        return false;
    skipWhitespace();
    // Any non-whitespace that is left, such as a second value, makes the document invalid.
    if (m_p != m_end) {
        failSyntax("unexpected text after the end of the document");
        return false;
    }
    return true;
}

QString JsonPullReader::path() const
{
    QString p;
    for (const Frame &f : m_frames) {
        if (f.isObject) {
            // An object whose first key has not been read yet adds nothing to the path.
            if (f.key.isNull())
                continue;
            if (!p.isEmpty())
                p += u'.';
            // Keys are cut to 80 bytes. Frames for an object at key nodes, an array at index 3 and
            // an object at key style give "nodes[3].style".
            p += QString::fromUtf8(f.key.first(qMin<qsizetype>(f.key.size(), 80)));
        } else if (f.index >= 0) {
            p += u'[' + QString::number(f.index) + u']';
        }
    }
    return p;
}

void JsonPullReader::failWith(const QString &text)
{
    // Only the first message is kept; later failures, which often follow from it, are dropped.
    if (m_failed)
        return;
    m_failed = true;
    m_error = text;
}

void JsonPullReader::fail(const QString &message)
{
    const QString where = path();
    failWith(where.isEmpty() ? message : where + QStringLiteral(": ") + message);
}

void JsonPullReader::failMember(QByteArrayView key, const QString &message)
{
    // The closed object's frame has been popped, so path() ends at its parent: a parent path
    // "nodes[3]" and the key "style" give "nodes[3].style: ...".
    const QString where = path();
    const QString member = QLatin1StringView(key.data(), key.size());
    failWith((where.isEmpty() ? member : where + u'.' + member) + QStringLiteral(": ") + message);
}

void JsonPullReader::failSyntax(const char *detail)
{
    // Lines and columns are counted from m_begin, so a byte order mark adds 3 to columns on the
    // first line, and columns count bytes rather than characters.
    qsizetype line = 1;
    const char *lineStart = m_begin;
    for (const char *p = m_begin; p < m_p; ++p) {
        if (*p == '\n') {
            ++line;
            lineStart = p + 1;
        }
    }
    const QString where = QStringLiteral(" (line %1, column %2)").arg(line).arg(m_p - lineStart + 1);
    fail(QStringLiteral("not valid JSON: ") + QLatin1StringView(detail) + where);
}

void JsonPullReader::failUnexpected()
{
    if (m_p >= m_end) {
        failSyntax("unexpected end of the text");
    } else if (uchar(*m_p) >= 0x20 && uchar(*m_p) < 0x7F) {
        const QByteArray detail = QByteArray("unexpected character '") + *m_p + '\'';
        failSyntax(detail.constData());
    } else {
        failSyntax("unexpected character");
    }
}
