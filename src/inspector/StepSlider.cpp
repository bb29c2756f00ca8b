/*
 * Keeps a value in a QSlider of integer positions, where position p stands for minimum + p × step,
 * and a label that prints the value through the printf format between the fixed text and the
 * suffix. The user's moves come through the slider's valueChanged, are mapped back to a value, and
 * are reported only when that value differs. setValue blocks the slider's signals, so the handle
 * snaps to the nearest step while the value and label keep the exact number.
 */
#include "inspector/StepSlider.h"

#include "inspector/InspectorStyle.h"
#include "widgets/UiStyle.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

StepSlider::StepSlider(const QString &label, const char *format, const QString &suffix, Range range, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_format(format)
    , m_suffix(suffix)
    , m_range(range)
{
    auto *layout = UiStyle::column(4);
    setLayout(layout);
    m_text = InspectorStyle::secondaryText(QString(), InspectorStyle::TextRole::callout, this);
    m_text->setWordWrap(false);
    layout->addWidget(m_text);
    m_slider = new QSlider(Qt::Horizontal, this);
    // Positions run from 0 to the step count of the maximum: for minimum 10, maximum 40 and step 2
    // that is round(30 / 2) = 15.
    m_slider->setRange(0, positionOf(range.maximum));
    m_slider->setSingleStep(1);
    // A page is a tenth of the positions, never below one: 15 positions give a page of 1, and 100
    // give 10.
    m_slider->setPageStep(std::max(1, m_slider->maximum() / 10));
    layout->addWidget(m_slider);
    m_value = range.minimum;
    showLabel();
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        const double v = valueAt(position);
        // A position whose value equals the current one reports nothing, so every report is a
        // change.
        if (v == m_value)
            return;
        m_value = v;
        showLabel();
        emit valueChanged(v);
    });
}

double StepSlider::valueAt(int position) const
{
    // Position 3 with minimum 10 and step 2 gives 16.
    return m_range.minimum + double(position) * m_range.step;
}

int StepSlider::positionOf(double value) const
{
    // NaN or infinity gives position 0. The clamp puts any other value inside the range, so a
    // value past the maximum lands on the last position.
    if (!std::isfinite(value))
        return 0;
    const double steps
        = std::round((std::clamp(value, m_range.minimum, m_range.maximum) - m_range.minimum) / m_range.step);
    return int(steps);
}

void StepSlider::setValue(double value)
{
    m_value = value;
    // Without the block, the valueChanged lambda would run, overwrite m_value with the snapped
    // step and emit.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(positionOf(value));
    showLabel();
}

bool StepSlider::isEditing() const
{
    return m_slider->isSliderDown();
}

QString StepSlider::labelText() const
{
    return m_text->text();
}

void StepSlider::showLabel()
{
    // asprintf reads m_value as a double, so the format must consume exactly one double.
    m_text->setText(m_label + QString::asprintf(m_format, m_value) + m_suffix);
}
