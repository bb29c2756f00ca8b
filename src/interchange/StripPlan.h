#pragma once

#include <QtGlobal>

// How an export picture is cut into horizontal strips: each strip is rendered on its own (in
// parallel with the others) and its rows are then encoded in order, so memory holds a bounded
// number of strips instead of the whole picture.
struct StripPlan
{
    // A strip holds about this many bytes of pixels (four bytes a pixel), at least one row.
    static constexpr qint64 kStripBytes = qint64(4) << 20;
    // Strips rendered ahead of the encoder hold at most about this many bytes together (at least
    // two strips, however wide a row is).
    static constexpr qint64 kWindowBytes = qint64(64) << 20;

    int width = 0; // pixels
    int height = 0;
    int stripRows = 1; // rows of every strip but the last, which may have fewer
    int window = 1; // strips rendered or waiting at any moment, at most

    // The plan for a picture of width x height pixels (both above 0) rendered by `threads`
    // threads; rows > 0 asks for strips of that many rows instead of the size above.
    static StripPlan make(int width, int height, int threads, int rows = 0);

    int stripCount() const;
    int firstRow(int strip) const;
    int rowCount(int strip) const;
    qint64 rowBytes() const { return qint64(width) * 4; }
};
