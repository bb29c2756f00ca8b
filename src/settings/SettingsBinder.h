#pragma once

#include "settings/SettingsChoices.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QWidget;
class SettingsStore;

// Binds the settings window's controls to stored settings: a control shows its key's value
// (the default while the key is absent) and writes the key the moment the user changes it.
// Nothing is written for a control the user never touches.
class SettingsBinder : public QObject
{
    Q_OBJECT

public:
    explicit SettingsBinder(SettingsStore &settings, QObject *parent = nullptr);

    // The stored value of key, or its default (SettingsChoices::defaultFor).
    QVariant value(const QString &key) const;
    QString text(const QString &key) const { return value(key).toString(); }
    // Writes key now and announces it.
    void write(const QString &key, const QVariant &value);
    // Removes key from the settings file now and announces it.
    void remove(const QString &key);

    // A pop-up picker of the options; a stored value matching none leaves it without a selection.
    QComboBox *picker(const QString &key, const QList<SettingsChoices::Option> &options, QWidget *parent);
    QCheckBox *toggle(const QString &label, const QString &key, QWidget *parent);
    // A slider over whole positions from min to max that stores position / divisor, with its
    // value text (made by describe from the stored value) kept in valueLabel.
    QSlider *slider(const QString &key, int min, int max, int divisor,
        std::function<QString(const QVariant &)> describe, QLabel *valueLabel, QWidget *parent);

    // Runs refresh now and on every refreshAll().
    void onRefresh(std::function<void()> refresh);
    // Shows every bound control's stored value again (a value changed elsewhere shows at once).
    void refreshAll();

signals:
    // After a control (or write) stored a value.
    void written(const QString &key);

private:
    SettingsStore &m_settings;
    QList<std::function<void()>> m_refreshers;
};
