#pragma once

#include <QByteArray>

// A PNG as its decoder is handed it: only the chunks its pixels need. Text (tEXt, zTXt, iTXt,
// which libpng would unpack, each up to 8 MB, and Qt would keep), profiles, Exif and everything
// else stay behind, so what a picture says about itself never costs more than its pixels.
namespace PngPixelData {

// The PNG rebuilt from bytes (which start as a PNG); a chunk cut short is kept as it is and
// fails in the decoder.
QByteArray of(const QByteArray &bytes);

} // namespace PngPixelData
