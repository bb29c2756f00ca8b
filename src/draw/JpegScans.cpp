#include "draw/JpegScans.h"

namespace {

constexpr quint8 kEndOfImage = 0xd9;
constexpr quint8 kStartOfImage = 0xd8;
constexpr quint8 kStartOfScan = 0xda;

// The markers libjpeg reads between scans without stopping, each followed by its length.
bool isSegmentBetweenScans(quint8 marker)
{
    return marker == 0xc4 // Huffman tables
        || marker == 0xcc // arithmetic coding conditions
        || marker == 0xdb // quantisation tables
        || marker == 0xdc // number of lines
        || marker == 0xdd // restart interval
        || marker == kStartOfScan || (marker >= 0xe0 && marker <= 0xef) // application segments
        || marker == 0xfe; // comment
}

// Segments libjpeg passes over even with a length below 2, the length alone: it reads on right
// after the length (what is left to skip is then below nothing), where the other segments' short
// lengths are an error that ends the decode.
bool readsOnPastShortLength(quint8 marker)
{
    return (marker >= 0xe0 && marker <= 0xef) || marker == 0xfe || marker == 0xdc;
}

} // namespace

namespace JpegScans {

int count(QByteArrayView bytes, qsizetype firstScanData)
{
    const qsizetype end = bytes.size();
    auto byte = [&](qsizetype at) { return quint8(bytes[at]); };
    int scans = 1;
    qsizetype at = firstScanData;
    while (at < end) {
        if (byte(at) != 0xff) {
            ++at; // a scan's data, or bytes libjpeg discards
            continue;
        }
        qsizetype markerAt = at + 1;
        while (markerAt < end && byte(markerAt) == 0xff)
            ++markerAt;
        if (markerAt >= end)
            break;
        const quint8 marker = byte(markerAt);
        at = markerAt + 1;
        if (marker == 0x00 || marker < 0xc0 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // a data byte, a marker passed over at a restart, or a restart itself
        if (marker == kEndOfImage || marker == kStartOfImage || !isSegmentBetweenScans(marker))
            break; // the end, or a marker libjpeg stops at with an error
        if (at + 2 > end)
            break;
        const qsizetype length = qsizetype(byte(at)) << 8 | byte(at + 1);
        if (length < 2) {
            if (!readsOnPastShortLength(marker))
                break;
            at += 2;
            continue;
        }
        if (marker == kStartOfScan)
            ++scans;
        at += length;
    }
    return scans;
}

} // namespace JpegScans
