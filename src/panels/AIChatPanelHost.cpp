#include "panels/AIChatPanelHost.h"

#include "ai/views/AIChatView.h"
#include "settings/SettingsServices.h"

// Builds the chat view with a callback that opens the settings window, and the timer scheduler.
QWidget *makeAIChatPanel(MindMapViewModel &editor, QWidget *parent)
{
    return new AIChatView(
        editor, [] { SettingsServices::shared().openWindow(QStringLiteral("settings")); }, ViewSchedulers::timer(),
        parent);
}
