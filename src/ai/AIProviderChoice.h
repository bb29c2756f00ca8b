#pragma once

#include <QString>

#include <memory>
#include <optional>

class AIProvider;
class SettingsStore;

// Which AI back end the user's settings and stored keys give: "openai" and "claude" with a
// stored key give the remote back ends, "demo" the offline generator, and any other value
// the on-device model where it is available, else the offline generator. A missing value counts
// as "demo": no desktop here has the on-device model, so a first start must not warn about it.
// A remote choice without a key quietly gives the offline generator.
namespace AIProviderChoice {

// The value a missing "ai_provider" counts as: "demo".
QString defaultSetting();
// The "ai_provider" setting; defaultSetting() when it is missing.
QString setting(const SettingsStore &settings);
// The key-store account whose key the setting's back end needs, or nothing for one that needs
// none (then no key is read, and no keyring asks for its password).
std::optional<QString> keyAccount(const QString &setting);
// The back end for a setting value (compared exactly), with the key read from keyAccount's
// account ("" when none is stored) and the remote services' addresses from settings.
std::shared_ptr<const AIProvider> make(const QString &setting, const QString &key, const SettingsStore &settings);

} // namespace AIProviderChoice
