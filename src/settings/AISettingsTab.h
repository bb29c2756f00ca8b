#pragma once

#include "settings/SettingsPage.h"

#include <QHash>

class ApiKeyField;
class KeyStore;
class OldKeyNotice;
class SettingsBinder;

// The "AI" tab: the provider every AI request uses ("ai_provider"), the note on the on-device
// model, and the Claude and OpenAI keys, which go to the key store only, never to the settings.
// An old key that could not be moved out of the settings file is shown with a way to remove it.
class AISettingsTab : public SettingsPage
{
    Q_OBJECT

public:
    // keyMoveFailures: why an old key could not be moved into the key store, by account.
    AISettingsTab(SettingsBinder &binder, KeyStore &keys, const QHash<QString, QString> &keyMoveFailures,
        QWidget *parent = nullptr);

    ApiKeyField *claudeKey() const { return m_claude; }
    ApiKeyField *openAIKey() const { return m_openAI; }
    const QList<OldKeyNotice *> &oldKeyNotices() const { return m_oldKeys; }

private:
    // Shows the note and the key group that the stored provider calls for.
    void showProvider();
    // Shows the notices of old keys the settings still hold, and their section while any is.
    void showOldKeys();

    SettingsBinder &m_binder;
    QFormLayout *m_providerForm = nullptr;
    QFormLayout *m_keysForm = nullptr;
    QWidget *m_onDeviceNote = nullptr;
    ApiKeyField *m_claude = nullptr;
    ApiKeyField *m_openAI = nullptr;
    QFormLayout *m_oldKeysForm = nullptr;
    QList<OldKeyNotice *> m_oldKeys;
};
