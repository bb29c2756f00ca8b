#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

// Turns pictures into the text a topic embeds: at most 400 on the longer side, PNG, base64.
namespace ImageEmbedding {

constexpr int maximumSide = 400;

// The image scaled down (smoothly, keeping its proportions) so its longer side is at most
// maxSide; an image that already fits, or has no size, comes back unchanged.
QImage downscaled(const QImage &image, int maxSide = maximumSide);

// The base64 text (standard alphabet, padded, no line breaks) of the image as PNG, after
// downscaling; nothing when the image is null or can't be encoded.
std::optional<QString> encode(const QImage &image);

// Reads a local image file, downscaling while decoding so a huge picture never needs its
// full-size buffer; Qt's image allocation limit stays in force. Only local files are read, and
// only pictures in the raster formats of PictureFormat that PictureDecoder can afford to decode:
// any other kind is refused.
// error receives a readable reason when nothing is returned.
std::optional<QImage> readLocalFile(const QUrl &url, QString *error = nullptr, int maxSide = maximumSide);

// The same for image bytes already in memory (a dropped picture).
std::optional<QImage> readData(const QByteArray &bytes, QString *error = nullptr, int maxSide = maximumSide);

} // namespace ImageEmbedding
