#pragma once

#include <QString>

#include <memory>

class AIProvider;
class KeyStore;
class SettingsStore;

// Which AI back end the user's settings and stored keys give: "openai" and "claude" with a
// stored key give the remote back ends, "demo" the offline generator, and any other value
// (a missing one counts as "apple") the on-device model where it is available, else the
// offline generator. A remote choice without a key quietly gives the offline generator.
namespace AIProviderChoice {

// The "ai_provider" setting; "apple" when it is missing.
QString setting(const SettingsStore &settings);
// The back end for a setting value (compared exactly); keys come from keys, or none when null.
std::shared_ptr<const AIProvider> make(const QString &setting, const KeyStore *keys);

} // namespace AIProviderChoice
