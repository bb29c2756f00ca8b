#pragma once

#include "settings/SettingsPage.h"

class SettingsBinder;

// The "General" tab: the default layout of new maps, the sidebar at launch, the export format.
class GeneralSettingsTab : public SettingsPage
{
    Q_OBJECT

public:
    GeneralSettingsTab(SettingsBinder &binder, QWidget *parent = nullptr);
};
