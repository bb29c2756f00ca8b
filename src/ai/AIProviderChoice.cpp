/*
 * Turns the "ai_provider" setting and a key into a back end. keyAccount says which settings need a
 * key; make builds a remote back end from the key plus a model and address read from settings,
 * each falling back to the back end's default when unset. Any other setting gives the on-device
 * model where the system has one, else the offline MockProvider.
 */
#include "ai/AIProviderChoice.h"

#include "ai/AppleFoundationProvider.h"
#include "ai/ClaudeProvider.h"
#include "ai/KeyStore.h"
#include "ai/MockProvider.h"
#include "ai/OpenAIProvider.h"
#include "model/SettingsStore.h"

namespace {

// A text setting, trimmed; empty when none is stored.
QString stored(const SettingsStore &settings, const QString &key)
{
    // A whitespace-only value trims to empty and counts as missing.
    return settings.value(key).toString().trimmed();
}

// The service address from its setting, or the real host when none is stored.
QUrl baseUrl(const SettingsStore &settings, const QString &key, const QUrl &fallback)
{
    const QString address = stored(settings, key);
    // A stored address is parsed as given and not checked here.
    return address.isEmpty() ? fallback : QUrl(address);
}

// The model from its setting, or the back end's default when none is stored.
QString model(const SettingsStore &settings, const QString &key, const QString &fallback)
{
    const QString name = stored(settings, key);
    return name.isEmpty() ? fallback : name;
}

} // namespace

QString AIProviderChoice::defaultSetting()
{
    return QStringLiteral("demo");
}

QString AIProviderChoice::setting(const SettingsStore &settings)
{
    const QVariant value = settings.value(QStringLiteral("ai_provider"));
    // Only a missing value gives "demo"; a stored empty string stays empty, and make treats it
    // like any unknown value: on-device when available.
    return value.isValid() ? value.toString() : defaultSetting();
}

std::optional<QString> AIProviderChoice::keyAccount(const QString &setting)
{
    if (setting == QLatin1String("openai"))
        return KeyStore::openAIAccount();
    if (setting == QLatin1String("claude"))
        return KeyStore::claudeAccount();
    return std::nullopt;
}

std::shared_ptr<const AIProvider> AIProviderChoice::make(
    const QString &setting, const QString &key, const SettingsStore &settings)
{
    const bool openAI = setting == QLatin1String("openai");
    // For example "claude" with an empty key gives MockProvider with no warning, while "openai"
    // with a key gives OpenAIProvider.
    if (keyAccount(setting)) {
        if (key.isEmpty())
            return std::make_shared<MockProvider>();
        if (openAI)
            return std::make_shared<OpenAIProvider>(RemoteProvider::Config { key,
                model(settings, OpenAIProvider::modelSetting(), OpenAIProvider::defaultModel()),
                baseUrl(settings, OpenAIProvider::baseUrlSetting(), OpenAIProvider::defaultBaseUrl()), {} });
        return std::make_shared<ClaudeProvider>(RemoteProvider::Config { key,
            model(settings, ClaudeProvider::modelSetting(), ClaudeProvider::defaultModel()),
            baseUrl(settings, ClaudeProvider::baseUrlSetting(), ClaudeProvider::defaultBaseUrl()), {} });
    }
    // Any value other than "openai", "claude" and "demo" lands here.
    if (setting != QLatin1String("demo") && SystemLanguageModel::isAvailable())
        return std::make_shared<AppleFoundationProvider>(SystemLanguageModel::makeDefaultSession());
    return std::make_shared<MockProvider>();
}
