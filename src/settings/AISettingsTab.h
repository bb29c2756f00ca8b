#pragma once

#include "settings/SettingsPage.h"

class ApiKeyField;
class KeyStore;
class SettingsBinder;

// The "AI" tab: the provider every AI request uses ("ai_provider"), the note on the on-device
// model, and the Claude and OpenAI keys, which go to the key store only, never to the settings.
class AISettingsTab : public SettingsPage
{
    Q_OBJECT

public:
    AISettingsTab(SettingsBinder &binder, KeyStore &keys, QWidget *parent = nullptr);

    ApiKeyField *claudeKey() const { return m_claude; }
    ApiKeyField *openAIKey() const { return m_openAI; }

private:
    // Shows the note and the key group that the stored provider calls for.
    void showProvider();

    SettingsBinder &m_binder;
    QFormLayout *m_providerForm = nullptr;
    QFormLayout *m_keysForm = nullptr;
    QWidget *m_onDeviceNote = nullptr;
    ApiKeyField *m_claude = nullptr;
    ApiKeyField *m_openAI = nullptr;
};
