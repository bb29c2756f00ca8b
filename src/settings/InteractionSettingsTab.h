#pragma once

#include "settings/SettingsPage.h"

class SettingsBinder;

// The "Interaction" tab: double-click editing, the Tab key, and the shortcuts reference.
class InteractionSettingsTab : public SettingsPage
{
    Q_OBJECT

public:
    InteractionSettingsTab(SettingsBinder &binder, QWidget *parent = nullptr);
};
