#pragma once

#include <QByteArray>
#include <QString>

// The bare work each figure is compared against: how close a figure is to the limit.
namespace Baselines {

// A bare DOM parse of JSON bytes with simdjson; returns the number of elements seen so the
// compiler can't drop the work.
qsizetype parseJson(const QByteArray &bytes);
// A bare token scan of XML with QXmlStreamReader; returns the number of tokens.
qsizetype scanXml(const QByteArray &bytes);
// A plain copy of the bytes.
qsizetype copyBytes(const QByteArray &bytes);
// A plain write of the bytes to a file.
bool writeBytes(const QByteArray &bytes, const QString &path);
// A plain split of UTF-8 text into lines; returns the number of lines.
qsizetype splitLines(const QByteArray &bytes);

} // namespace Baselines
