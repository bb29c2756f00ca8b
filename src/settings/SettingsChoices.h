#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The stored preferences of the settings window and the options of its pickers: the keys,
// their defaults, and the label and stored value of every option, in picker order.
namespace SettingsChoices {

// One option of a picker: what it reads and what it stores.
struct Option
{
    QString label;
    QString value;

    friend bool operator==(const Option &, const Option &) = default;
};

// One stored preference: its settings key and the value that holds while the key is absent.
struct Preference
{
    QString key;
    QVariant defaultValue;
};

// Every preference the window writes, in the order of its fields ("ai_provider" last).
const QList<Preference> &preferences();
// The default of a key of preferences(); an invalid value for any other key.
QVariant defaultFor(const QString &key);

const QList<Option> &layouts(); // "Default Layout"
const QList<Option> &sidebarTabs(); // "Default tab"
const QList<Option> &exportFormats(); // "Default Export Format"
const QList<Option> &appearances(); // "Theme" of the Appearance section
const QList<Option> &aiProviders(); // "AI Provider"

// The index of the option storing value (exact comparison), or -1 for none.
int indexOf(const QList<Option> &options, const QString &value);

} // namespace SettingsChoices
