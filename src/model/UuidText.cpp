#include "UuidText.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isHyphenPosition(qsizetype i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

namespace UuidText {

std::optional<QUuid> parse(QByteArrayView text)
{
    if (text.size() != 36)
        return std::nullopt;
    char bytes[16] = {};
    int nibbles = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int v = hexValue(text[i]);
        if (v < 0)
            return std::nullopt;
        bytes[nibbles / 2] = char(bytes[nibbles / 2] | (nibbles % 2 ? v : v << 4));
        ++nibbles;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes, 16));
}

void append(QByteArray &out, const QUuid &id)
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
    char text[36];
    int pos = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text[pos++] = '-';
        text[pos++] = digits[bytes[i] >> 4];
        text[pos++] = digits[bytes[i] & 0xF];
    }
    out.append(text, 36);
}

} // namespace UuidText
