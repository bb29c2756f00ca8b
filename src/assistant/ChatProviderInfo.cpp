/*
 * Turns a provider id ("claude", "openai", "demo", and anything else as Apple) into the text and
 * symbol the chat header shows. warning alone decides whether the offline generator stands in.
 * menuLabel and menuTooltip only test whether its result is null, and menuItems builds the
 * back-end menu from the same key and on-device facts.
 */
#include "assistant/ChatProviderInfo.h"

#include "ai/LanguageModelSession.h"
#include "ai/MockProvider.h"

namespace ChatProviderInfo {

namespace {

// Both hosted providers use this text, so Claude and OpenAI read the same when their key is
// missing.
const QString missingKey = QStringLiteral("API key missing \u2014 using Offline mode");

} // namespace

QString label(const QString &provider)
{
    if (provider == QLatin1String("claude"))
        return QStringLiteral("Claude");
    if (provider == QLatin1String("openai"))
        return QStringLiteral("OpenAI");
    if (provider == QLatin1String("demo"))
        return MockProvider::displayName();
    // Any id not matched above gets the Apple label, and icon falls back the same way.
    return QStringLiteral("Apple");
}

QString icon(const QString &provider)
{
    if (provider == QLatin1String("claude"))
        return QStringLiteral("c.circle.fill");
    if (provider == QLatin1String("openai"))
        return QStringLiteral("circle.hexagongrid.fill");
    if (provider == QLatin1String("demo"))
        return QStringLiteral("bolt.fill");
    return QStringLiteral("apple.logo");
}

QString warning(const QString &provider, const Keys &keys, bool onDeviceAvailable)
{
    // Only the exact id "apple" checks the on-device model, so an unknown id labelled Apple never
    // warns. A key not yet known counts as stored, so it gives no warning either.
    if (provider == QLatin1String("apple") && !onDeviceAvailable)
        return SystemLanguageModel::unavailableText();
    if (provider == QLatin1String("claude") && !keys.hasClaude())
        return missingKey;
    if (provider == QLatin1String("openai") && !keys.hasOpenAI())
        return missingKey;
    return {};
}

QString menuLabel(const QString &provider, const Keys &keys, bool onDeviceAvailable)
{
    // Any non-null warning, even an empty one, adds " (Offline)": with no Claude key, "claude"
    // shows "Claude (Offline)".
    return warning(provider, keys, onDeviceAvailable).isNull() ? label(provider)
                                                               : label(provider) + QStringLiteral(" (Offline)");
}

QString menuTooltip(const QString &provider, const Keys &keys, bool onDeviceAvailable)
{
    const QString text = warning(provider, keys, onDeviceAvailable);
    return text.isNull() ? QStringLiteral("Switch AI provider") : text;
}

QList<MenuItem> menuItems(const Keys &keys, bool onDeviceAvailable)
{
    // Always these four items in this order. Only Apple can be disabled: the hosted ones stay
    // selectable without a key and just say so, and only the demo item has a separator before it.
    return {
        { onDeviceAvailable ? QStringLiteral("Apple (On-Device)")
                            : QStringLiteral("Apple (On-Device) \u2014 unavailable"),
            QStringLiteral("apple.logo"), onDeviceAvailable, QStringLiteral("apple"), false },
        { !keys.hasClaude() ? QStringLiteral("Claude \u2014 no API key") : QStringLiteral("Claude (Anthropic)"),
            QStringLiteral("c.circle.fill"), true, QStringLiteral("claude"), false },
        { !keys.hasOpenAI() ? QStringLiteral("OpenAI \u2014 no API key") : QStringLiteral("OpenAI"),
            QStringLiteral("circle.hexagongrid.fill"), true, QStringLiteral("openai"), false },
        { MockProvider::displayName(), QStringLiteral("bolt.fill"), true, QStringLiteral("demo"), true },
    };
}

} // namespace ChatProviderInfo
