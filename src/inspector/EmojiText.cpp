/*
 * Cuts text to whole user-perceived characters by walking grapheme boundaries, so a joined emoji
 * sequence is never split.
 */
#include "inspector/EmojiText.h"

#include <QTextBoundaryFinder>

namespace EmojiText {

QString firstCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // Past the last boundary the finder returns -1, so a shorter text stops early and is kept
        // whole.
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

std::optional<QString> typedEmoji(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return firstCharacters(text, 2);
}

} // namespace EmojiText
