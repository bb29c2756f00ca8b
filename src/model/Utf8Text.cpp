#include "model/Utf8Text.h"

QString utf8ToText(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    // The decoder drops exactly one leading U+FEFF, however many the bytes hold.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}
