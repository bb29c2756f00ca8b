#pragma once

#include <QByteArray>

#include <atomic>
#include <optional>

// A PNG as its decoder is handed it: only the chunks its pixels need, and image data that ends
// where the image's rows end. Text (tEXt, zTXt, iTXt, which libpng would unpack, each up to
// 8 MB, and Qt would keep), profiles, Exif and everything else stay behind, so what a picture
// says about itself never costs more than its pixels. libpng inflates a stream to its very end
// once it has the rows, so a 1 x 1 picture whose stream goes on with megabytes of deflated zeros
// would cost seconds: such a stream is handed on as its rows alone, deflated anew. libpng refuses
// a picture whose image data chunk is cut short or fails its checksum, but only once it has
// inflated the stream to that chunk's end, so such a picture is refused before anything inflates.
namespace PngPixelData {

// The PNG rebuilt from bytes (which start as a PNG), or nothing when one of its image data chunks
// is cut short or fails its checksum. A picture whose stream ends with its rows keeps its image
// data as it is, and so does a stream that is short of the rows or does not inflate, which fails
// in the decoder. Gives up, handing on the chunks as they are, once stopped is set.
std::optional<QByteArray> of(const QByteArray &bytes, const std::atomic<bool> &stopped);

} // namespace PngPixelData
