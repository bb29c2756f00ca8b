#pragma once

#include <QByteArrayView>

// Counts a JPEG's scans from its first scan's data to its end, finding markers as libjpeg does
// between and inside scans: an FF byte, any fill FF bytes after it, then a byte other than 00
// (FF 00 is a data byte). A segment with a length is passed over whole, as libjpeg reads it;
// an application segment, a comment or a number of lines whose length is 0 or 1 only over its
// length, where libjpeg reads on.
// Where libjpeg would pass over a marker inside a scan (at a restart) the count goes on, so it
// is never below what libjpeg decodes.
namespace JpegScans {

// firstScanData: where the first scan's data start (right after its header).
int count(QByteArrayView bytes, qsizetype firstScanData);

} // namespace JpegScans
