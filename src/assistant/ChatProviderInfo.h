#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the chat panel says about the back end that will answer: the label and symbol of the
// "ai_provider" choice, the warning when the offline generator answers in its place, and the
// items of the back-end menu. Plain functions of the setting, which keys are stored and whether the
// on-device model exists.
namespace ChatProviderInfo {

// Which keys are stored, as the key store told without unlocking anything (the keys themselves
// are never read for this); while one is not known (not asked yet, or the store could not
// tell) nothing is said about it.
struct Keys
{
    std::optional<bool> claude;
    std::optional<bool> openAI;

    bool hasClaude() const { return claude.value_or(true); }
    bool hasOpenAI() const { return openAI.value_or(true); }
};

QString label(const QString &provider);
QString icon(const QString &provider);
// The reason the offline generator answers instead, or a null text when the choice answers.
QString warning(const QString &provider, const Keys &keys, bool onDeviceAvailable);
// The back-end menu's label: the provider's label, with " (Offline)" after it under a warning.
QString menuLabel(const QString &provider, const Keys &keys, bool onDeviceAvailable);
// The tooltip of the back-end control: the warning, or "Switch AI provider".
QString menuTooltip(const QString &provider, const Keys &keys, bool onDeviceAvailable);

struct MenuItem
{
    QString text;
    QString symbol;
    bool enabled = true;
    QString provider; // the id it selects
    bool separatorBefore = false;

    friend bool operator==(const MenuItem &, const MenuItem &) = default;
};
QList<MenuItem> menuItems(const Keys &keys, bool onDeviceAvailable);

} // namespace ChatProviderInfo
