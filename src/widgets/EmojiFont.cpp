#include "widgets/EmojiFont.h"

#include "draw/CanvasFont.h"
#include "widgets/UiStyle.h"

#include <QApplication>
#include <QFontInfo>

namespace EmojiFont {

QFont ofSize(double size)
{
    QFont font = UiStyle::fontOfSize(size);
    // The application font's real family, not a generic name such as "Sans Serif": behind the
    // emoji font a generic name leaves the other characters to whatever font the system offers
    // first for emoji (often a fixed-width one), so they would neither look nor measure like the
    // rest of the window.
    QStringList families { CanvasFont::emojiFamily(), QFontInfo(QApplication::font()).family() };
    for (const QString &family : QApplication::font().families())
        if (!families.contains(family))
            families.append(family);
    font.setFamilies(families);
    return font;
}

} // namespace EmojiFont
