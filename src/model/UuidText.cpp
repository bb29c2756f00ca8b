#include "model/UuidText.h"

#include <array>

namespace {

// The value of each byte as a hexadecimal digit, or -1; one lookup per character keeps the
// parse of the thousands of ids in a document cheap.
constexpr std::array<signed char, 256> hexDigitTable()
{
    std::array<signed char, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[c] = -1;
    for (int d = 0; d < 10; ++d)
        table['0' + d] = char(d);
    for (int d = 0; d < 6; ++d) {
        table['A' + d] = char(10 + d);
        table['a' + d] = char(10 + d);
    }
    return table;
}

constexpr std::array<signed char, 256> hexDigits = hexDigitTable();

// Where each of the 16 bytes' two digits start in the 8-4-4-4-12 text.
constexpr std::array<unsigned char, 16> byteOffsets { 0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34 };

} // namespace

namespace UuidText {

std::optional<QUuid> parse(QByteArrayView text)
{
    if (text.size() != 36)
        return std::nullopt;
    const uchar *p = reinterpret_cast<const uchar *>(text.data());
    if (p[8] != '-' || p[13] != '-' || p[18] != '-' || p[23] != '-')
        return std::nullopt;
    char bytes[16];
    int invalid = 0; // any digit that is not hexadecimal sets the sign bit
    for (int i = 0; i < 16; ++i) {
        const int high = hexDigits[p[byteOffsets[i]]];
        const int low = hexDigits[p[byteOffsets[i] + 1]];
        invalid |= high | low;
        bytes[i] = char(high << 4 | low);
    }
    if (invalid < 0)
        return std::nullopt;
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

void append(QByteArray &out, const QUuid &id)
{
    char text[length];
    write(text, id);
    out.append(text, length);
}

void write(char *out, const QUuid &id)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const uchar bytes[16] = {
        uchar(id.data1 >> 24),
        uchar(id.data1 >> 16),
        uchar(id.data1 >> 8),
        uchar(id.data1),
        uchar(id.data2 >> 8),
        uchar(id.data2),
        uchar(id.data3 >> 8),
        uchar(id.data3),
        id.data4[0],
        id.data4[1],
        id.data4[2],
        id.data4[3],
        id.data4[4],
        id.data4[5],
        id.data4[6],
        id.data4[7],
    };
    for (int i = 0; i < 16; ++i) {
        out[byteOffsets[i]] = digits[bytes[i] >> 4];
        out[byteOffsets[i] + 1] = digits[bytes[i] & 0xF];
    }
    out[8] = out[13] = out[18] = out[23] = '-';
}

} // namespace UuidText
