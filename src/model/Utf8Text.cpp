#include "Utf8Text.h"

#include <QStringDecoder>

QString Utf8Text::decode(QByteArrayView utf8)
{
    // The common case stays on Qt's fast path; only text that starts with U+FEFF needs the
    // decoder told to keep it.
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}
