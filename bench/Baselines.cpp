/*
 * Bare reference operations that the benchmark figures are set beside: a simdjson DOM parse, an
 * XML token scan, a raw byte copy, a file write and a UTF-8 line split. Each returns a count, or a
 * success flag for the write, so its work has a result; -1 or false marks failure.
 */
#include "Baselines.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <simdjson.h>

namespace Baselines {

qsizetype parseJson(const QByteArray &bytes)
{
    // Static, so later calls reuse the buffers the parser grew on earlier ones instead of
    // allocating them again.
    static simdjson::dom::parser parser;
    // Copies the bytes into a buffer with the trailing padding simdjson requires.
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::element doc;
    if (parser.parse(padded).get(doc))
        return -1;
    // Touch the top level so the parse is complete and observable.
    simdjson::dom::object obj;
    // A top level that is not an object, such as an array, also gives -1.
    if (doc.get(obj))
        return -1;
    return qsizetype(obj.size());
}

qsizetype scanXml(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    qsizetype tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    return xml.hasError() ? -1 : tokens;
}

qsizetype copyBytes(const QByteArray &bytes)
{
    QByteArray copy(bytes.size(), Qt::Uninitialized);
    std::memcpy(copy.data(), bytes.constData(), size_t(bytes.size()));
    return copy.size();
}

bool writeBytes(const QByteArray &bytes, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

qsizetype splitLines(const QByteArray &bytes)
{
    // Counts pieces, not newlines: empty input gives 1, and "a\nb\n" gives 3.
    return QString::fromUtf8(bytes).split(QLatin1Char('\n')).size();
}

} // namespace Baselines
