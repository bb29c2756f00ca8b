/*
 * Makes version 4 UUIDs from 128 random bits, then overwrites the version and variant bits.
 */
#include "model/RandomId.h"

#include <QRandomGenerator>

namespace RandomId {

QUuid make()
{
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    // Splits the words, high part first, into fields of 32, 16 and 16 bits and eight single bytes.
    QUuid id(words[0], ushort(words[1] >> 16), ushort(words[1]), uchar(words[2] >> 24), uchar(words[2] >> 16),
        uchar(words[2] >> 8), uchar(words[2]), uchar(words[3] >> 24), uchar(words[3] >> 16), uchar(words[3] >> 8),
        uchar(words[3]));
    id.data3 = ushort((id.data3 & 0x0FFF) | 0x4000); // version 4
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80); // RFC 4122 variant
    return id;
}

} // namespace RandomId
