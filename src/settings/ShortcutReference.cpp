#include "settings/ShortcutReference.h"

namespace ShortcutReference {

const QList<Row> &rows()
{
    // ⌘ U+2318, ⇧ U+21E7.
    static const QList<Row> list = [] {
        const std::pair<const char16_t *, const char *> table[] = {
            { u"\u2318N", "New sibling / topic" },
            { u"Tab", "New child topic" },
            { u"\u2318E", "Toggle branch creation" },
            { u"\u2318D", "Duplicate selection" },
            { u"\u2318K", "Command palette" },
            { u"\u2318F", "Search topics" },
            { u"\u21E7\u2318O", "Toggle outline" },
            { u"\u21E7\u2318L", "Toggle AI chat" },
            { u"\u21E7\u2318P", "Presentation mode" },
            { u"\u21E7\u2318G", "AI generate" },
            { u"\u23180", "Zoom to fit" },
            { u"\u2318[/]", "Collapse/expand" },
            { u"Arrow keys", "Navigate tree" },
            { u"Space", "Quick-look topic" },
            { u"\u2318+drag", "Reparent topic" },
            { u"Shift+drag handle", "Cross-link" },
            { u"Esc", "Cancel / exit mode" },
        };
        QList<Row> rows;
        for (const auto &[keys, description] : table)
            rows.append({ QString::fromUtf16(keys), QString::fromUtf8(description) });
        return rows;
    }();
    return list;
}

} // namespace ShortcutReference
