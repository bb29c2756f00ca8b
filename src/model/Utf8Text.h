#pragma once

#include <QByteArrayView>
#include <QString>

// Text from UTF-8 bytes that keeps every character: QString::fromUtf8 drops a U+FEFF at the
// start of its input as a byte order mark, which loses a character that belongs to a string.
namespace Utf8Text {

// The characters of the UTF-8 bytes, a leading U+FEFF included.
QString decode(QByteArrayView utf8);

} // namespace Utf8Text
