#include "widgets/ShortcutText.h"

namespace ShortcutText {

QString of(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QString withModifiers(Qt::KeyboardModifiers modifiers, const QString &gesture)
{
    // A sequence of the modifiers on a placeholder key gives them in the menus' order and
    // spelling; the placeholder's own text is then replaced by the gesture.
    const QString placeholder = of(QKeySequence(QKeyCombination(modifiers, Qt::Key_A)));
    return placeholder.left(placeholder.size() - 1) + gesture;
}

} // namespace ShortcutText
