/*
 * Refuses bytes that are not well-formed UTF-8 before turning them into text. sequenceLength
 * checks one sequence's lead byte and the ranges its continuation bytes may take. firstInvalidByte
 * walks the data one sequence at a time. decode reports the first bad byte with its line, or
 * converts the text without its byte order mark.
 */
#include "interchange/StrictUtf8.h"

#include "model/Utf8Text.h"

namespace {

// Length of the well-formed sequence starting at i, or 0 (Unicode table 3-7).
qsizetype sequenceLength(const unsigned char *s, qsizetype i, qsizetype size)
{
    const unsigned char b = s[i];
    if (b < 0x80)
        return 1;
    // The bounds check makes a sequence cut off by the end of the data count as invalid.
    auto cont = [&](qsizetype k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i + k < size && s[i + k] >= lo && s[i + k] <= hi;
    };
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // Example: E0 80 80 is refused as an overlong form, and ED A0 80 as a surrogate.
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b == 0xED ? 0x9F : 0xBF; // no surrogates
        return cont(1, lo, hi) && cont(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
    }
    // Lone continuation bytes 80–BF, C0, C1 and F5–FF never start a sequence.
    return 0;
}

} // namespace

qsizetype StrictUtf8::firstInvalidByte(const QByteArray &bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype n = sequenceLength(s, i, size);
        if (n == 0)
            return i;
        // Example: "A\xC3" returns 1, the offset of the lead byte whose sequence is cut off.
        i += n;
    }
    return -1;
}

std::variant<QString, ImportError> StrictUtf8::decode(const QByteArray &bytes)
{
    const qsizetype bad = firstInvalidByte(bytes);
    if (bad >= 0) {
        const qsizetype line = bytes.left(bad).count('\n') + 1;
        return ImportError::invalidData(
            QStringLiteral("line %1: the file is not UTF-8 text (byte 0x%2 at offset %3 is not valid UTF-8).")
                .arg(line)
                .arg(quint8(bytes.at(bad)), 2, 16, QLatin1Char('0'))
                .arg(bad));
    }
    // The file's byte order mark is no part of its text; a U+FEFF after it is.
    const QByteArrayView body(bytes);
    return utf8ToText(body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body);
}
