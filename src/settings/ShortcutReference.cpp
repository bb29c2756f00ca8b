/*
 * Builds the reference rows once, on the first call, from a fixed table that pairs key text with a
 * description, and keeps the table's order. Most key texts come from ShortcutText::of or
 * withModifiers, while one row uses plain words.
 */
#include "settings/ShortcutReference.h"

#include "widgets/ShortcutText.h"

namespace ShortcutReference {

const QList<Row> &rows()
{
    static const QList<Row> list = [] {
        using ShortcutText::of;
        using ShortcutText::withModifiers;
        // These modifiers combine with keys through | to form the key sequences passed to of.
        const auto ctrl = Qt::CTRL;
        const auto shiftCtrl = Qt::SHIFT | Qt::CTRL;
        const std::pair<QString, const char *> table[] = {
            { of(ctrl | Qt::Key_N), "New sibling / topic" },
            { of(QKeySequence(Qt::Key_Tab)), "New child topic" },
            { of(ctrl | Qt::Key_E), "Toggle branch creation" },
            { of(ctrl | Qt::Key_D), "Duplicate selection" },
            { of(ctrl | Qt::Key_K), "Command palette" },
            { of(ctrl | Qt::Key_F), "Search topics" },
            { of(shiftCtrl | Qt::Key_O), "Toggle outline" },
            { of(shiftCtrl | Qt::Key_L), "Toggle AI chat" },
            { of(shiftCtrl | Qt::Key_P), "Presentation mode" },
            { of(shiftCtrl | Qt::Key_G), "AI generate" },
            { of(ctrl | Qt::Key_0), "Zoom to fit" },
            { of(ctrl | Qt::Key_BracketLeft) + QStringLiteral(" / ") + of(ctrl | Qt::Key_BracketRight),
                "Collapse/expand" },
            { QStringLiteral("Arrow keys"), "Navigate tree" },
            { of(QKeySequence(Qt::Key_Space)), "Quick-look topic" },
            { withModifiers(Qt::ControlModifier, QStringLiteral("drag")), "Reparent topic" },
            { withModifiers(Qt::ShiftModifier, QStringLiteral("drag handle")), "Cross-link" },
            { of(QKeySequence(Qt::Key_Escape)), "Cancel / exit mode" },
        };
        QList<Row> rows;
        for (const auto &[keys, description] : table)
            rows.append({ keys, QString::fromUtf8(description) });
        return rows;
    }();
    return list;
}

} // namespace ShortcutReference
