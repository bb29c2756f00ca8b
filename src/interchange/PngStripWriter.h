#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// Writes a PNG (8-bit RGBA, non-interlaced) row by row through libpng, so a picture of any size
// the format allows is encoded without holding more than a few rows.
class PngStripWriter
{
public:
    explicit PngStripWriter(QIODevice *out);
    ~PngStripWriter();
    PngStripWriter(const PngStripWriter &) = delete;
    PngStripWriter &operator=(const PngStripWriter &) = delete;

    // Starts the file: width x height pixels (each 1 to 2^31 - 1) at dotsPerMeter.
    bool begin(int width, int height, int dotsPerMeter);
    // Encodes count rows of ARGB32 (not premultiplied) pixels, bytesPerLine apart.
    bool writeRows(const uchar *rows, qsizetype bytesPerLine, int count);
    // Ends the file after the last row.
    bool finish();

    // Why encoding stopped; empty while nothing went wrong.
    QString errorString() const;

private:
    struct Libpng;
    Libpng *m_png;
};
