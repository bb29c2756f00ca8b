#pragma once

#include <QList>
#include <QString>

// What the chat panel says about the back end that will answer: the label and symbol of the
// "ai_provider" choice, the warning when the offline generator answers in its place, and the
// items of the back-end menu. Plain functions of the setting, the stored keys and whether the
// on-device model exists.
namespace ChatProviderInfo {

// The stored keys; while they have not been read yet (known false) nothing is said about them.
struct Keys
{
    QString claude;
    QString openAI;
    bool known = true;

    bool hasClaude() const { return !known || !claude.isEmpty(); }
    bool hasOpenAI() const { return !known || !openAI.isEmpty(); }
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
