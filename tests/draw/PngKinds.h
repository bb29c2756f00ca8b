#pragma once

#include <QByteArray>
#include <QSize>

// PNGs written by libpng itself, of any colour type, bit depth and interlacing a user meets, so
// a test can check that a picture of each kind still decodes as it did.
namespace PngKinds {

struct Kind
{
    int colourType = 2; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int depth = 8; // bits a sample
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk: alpha for the palette's entries, or one colour
};

// A picture of size whose samples vary from pixel to pixel; a palette has every entry the
// depth can name.
QByteArray written(const Kind &kind, QSize size);

} // namespace PngKinds
