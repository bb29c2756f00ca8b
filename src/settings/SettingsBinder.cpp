/*
 * Each factory (picker, toggle, slider) creates a control named after its settings key and
 * connects a signal to write. It also registers a refresher through onRefresh, which loads the
 * stored value into the control while its signals are blocked. write and remove go straight to the
 * SettingsStore, sync it, then emit written. refreshAll reruns every registered refresher in the
 * order it was registered, and the binder keeps them all for its lifetime.
 */
#include "settings/SettingsBinder.h"

#include "model/SettingsStore.h"
#include "settings/MapStyleText.h"
#include "widgets/FramedCheckBox.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <climits>
#include <cmath>

SettingsBinder::SettingsBinder(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

QVariant SettingsBinder::value(const QString &key) const
{
    // A key that is absent from the store and not listed in SettingsChoices yields an invalid
    // QVariant.
    return m_settings.value(key, SettingsChoices::defaultFor(key));
}

void SettingsBinder::write(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    // The value is synced to disk on every write because there is no OK or Apply step.
    m_settings.sync();
    emit written(key);
}

void SettingsBinder::remove(const QString &key)
{
    m_settings.remove(key);
    m_settings.sync();
    emit written(key);
}

QComboBox *SettingsBinder::picker(const QString &key, const QList<SettingsChoices::Option> &options, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(key);
    for (const SettingsChoices::Option &option : options)
        combo->addItem(option.label, option.value);
    // activated comes from the user only, so showing a value never writes it.
    connect(combo, &QComboBox::activated, this, [this, combo, key](int index) {
        // The option's stored value string is written, not its label.
        if (index >= 0)
            write(key, combo->itemData(index).toString());
    });
    onRefresh([this, combo, key, options] {
        const QSignalBlocker block(combo);
        // An unmatched stored value gives -1, which clears the selection. The blocker keeps
        // setCurrentIndex from emitting signals while the control is loaded.
        combo->setCurrentIndex(SettingsChoices::indexOf(options, text(key)));
    });
    return combo;
}

QCheckBox *SettingsBinder::toggle(const QString &label, const QString &key, QWidget *parent)
{
    auto *box = new FramedCheckBox(label, parent);
    box->setObjectName(key);
    // clicked comes only from the user, so setChecked in the refresher never writes back.
    connect(box, &QCheckBox::clicked, this, [this, key](bool checked) { write(key, checked); });
    onRefresh([this, box, key] {
        const QSignalBlocker block(box);
        box->setChecked(value(key).toBool());
    });
    return box;
}

QSlider *SettingsBinder::slider(const QString &key, int min, int max, int divisor,
    std::function<QString(const QVariant &)> describe, QLabel *valueLabel, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(key);
    slider->setRange(min, max);
    slider->setSingleStep(1);
    // The page step is a fifth of the range, never less than 1. For example, 0 to 24 gives 4, and
    // 0 to 3 gives 1.
    slider->setPageStep(std::max(1, (max - min) / 5));
    // Every position the slider passes is written. For example, position 15 with divisor 10 stores
    // 1.5. setValue also emits valueChanged, so the refresher blocks signals.
    connect(slider, &QSlider::valueChanged, this,
        [this, key, divisor](int position) { write(key, double(position) / divisor); });
    onRefresh([this, slider, key, divisor, describe, valueLabel] {
        const QVariant stored = value(key);
        const std::optional<double> number = MapStyleText::storedNumber(stored);
        // A non-numeric or non-finite stored value shows the key's default instead. A key with no
        // default converts to 0.
        const double shown = number.value_or(SettingsChoices::defaultFor(key).toDouble());
        const QSignalBlocker block(slider);
        // The value is clamped to half the int range before rounding so the conversion to int
        // cannot overflow. QSlider then clamps the result to min..max. For example, 1.25 with
        // divisor 10 gives 12.5, which rounds to 13.
        slider->setValue(int(std::lround(std::clamp(shown * divisor, double(INT_MIN / 2), double(INT_MAX / 2)))));
        // The label is given the raw stored value, not the fallback shown on the slider, so
        // describe can present an unusable value as such.
        valueLabel->setText(describe(stored));
    });
    // The value text follows the slider as it moves, from the value just stored.
    connect(this, &SettingsBinder::written, valueLabel, [this, key, describe, valueLabel](const QString &written) {
        if (written == key)
            valueLabel->setText(describe(value(key)));
    });
    return slider;
}

void SettingsBinder::onRefresh(std::function<void()> refresh)
{
    // Running the refresher once here makes a new control show its value as soon as it is created.
    refresh();
    m_refreshers.append(std::move(refresh));
}

void SettingsBinder::refreshAll()
{
    for (const auto &refresh : std::as_const(m_refreshers))
        refresh();
}
