#pragma once

#include "model/EnumText.h"

#include <QList>
#include <QString>

#include <optional>

// Which panel the sidebar shows; the main window holds the active one. The raw values are
// "aiChat" and "outline"; the cases are listed in the order of the tab buttons, left to right.
enum class SidebarTab { aiChat, outline };

template <> struct EnumTexts<SidebarTab>
{
    static constexpr std::array<std::pair<SidebarTab, const char *>, 2> cases { {
        { SidebarTab::aiChat, "aiChat" },
        { SidebarTab::outline, "outline" },
    } };
};

namespace SidebarTabs {

// The two tabs in button order.
inline QList<SidebarTab> allCases()
{
    return { SidebarTab::aiChat, SidebarTab::outline };
}

inline QString rawValue(SidebarTab tab)
{
    return enumToText(tab);
}

// The tab of a raw value, compared case-sensitively; no tab for any other text.
inline std::optional<SidebarTab> fromRawValue(const QString &raw)
{
    return enumFromText<SidebarTab>(raw);
}

// The caption under the tab's icon, shown as it is.
inline QString title(SidebarTab tab)
{
    return tab == SidebarTab::aiChat ? QStringLiteral("AI Chat") : QStringLiteral("Outline");
}

// The tab's system-symbol name.
inline QString icon(SidebarTab tab)
{
    return tab == SidebarTab::aiChat ? QStringLiteral("bubble.left.and.text.bubble.right")
                                     : QStringLiteral("list.bullet.indent");
}

} // namespace SidebarTabs
