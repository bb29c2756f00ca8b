#include "ai/AIProviderChoice.h"

#include "ai/KeyStore.h"
#include "ai/MockProvider.h"
#include "model/SettingsStore.h"

QString AIProviderChoice::setting(const SettingsStore &settings)
{
    const QVariant value = settings.value(QStringLiteral("ai_provider"));
    return value.isValid() ? value.toString() : QStringLiteral("apple");
}

std::shared_ptr<const AIProvider> AIProviderChoice::make(const QString &setting, const KeyStore *keys)
{
    if (setting == QLatin1String("openai") || setting == QLatin1String("claude")) {
        const QString account
            = setting == QLatin1String("openai") ? KeyStore::openAIAccount() : KeyStore::claudeAccount();
        const QString key = keys ? keys->load(account) : QString();
        if (key.isEmpty())
            return std::make_shared<MockProvider>();
        // The remote back ends are not part of this build yet; the offline generator serves.
        return std::make_shared<MockProvider>();
    }
    // "demo", and the on-device model, which no Linux system offers.
    return std::make_shared<MockProvider>();
}
