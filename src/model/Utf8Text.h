#pragma once

#include <QByteArrayView>
#include <QString>

// UTF-8 bytes as text, character for character: QString::fromUtf8 silently drops a leading
// U+FEFF, which would lose that character from a title or a note.
QString utf8ToText(QByteArrayView utf8);
