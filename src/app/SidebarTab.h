#pragma once

#include "model/EnumText.h"

// The tab the sidebar column shows: the AI chat or the outline. The main window owns the
// current tab (WindowState::sidebarTab); the sidebar's tab bar writes it.
enum class SidebarTab { aiChat, outline };

template <> struct EnumTexts<SidebarTab>
{
    static constexpr std::array<std::pair<SidebarTab, const char *>, 2> cases { {
        { SidebarTab::aiChat, "aiChat" },
        { SidebarTab::outline, "outline" },
    } };
};
