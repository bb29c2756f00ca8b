#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

// A labelled slider over a range of decimal values in fixed steps: the label reads the fixed
// text, the value in the given printf format, and a suffix ("Root Font: 20pt"). Only the
// user's moves are reported; setting the value from outside reports nothing.
class StepSlider : public QWidget
{
    Q_OBJECT

public:
    struct Range
    {
        double minimum;
        double maximum;
        double step;
    };

    StepSlider(const QString &label, const char *format, const QString &suffix, Range range, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Shows the value (the label exactly, the handle at the nearest step) without reporting it.
    void setValue(double value);
    // True while the user holds the handle.
    bool isEditing() const;

    QSlider *slider() const { return m_slider; }
    QString labelText() const;

    // The value of a handle position, and the nearest position of a value (clamped to the range).
    double valueAt(int position) const;
    int positionOf(double value) const;

signals:
    void valueChanged(double value);

private:
    void showLabel();

    QString m_label;
    const char *m_format;
    QString m_suffix;
    Range m_range;
    double m_value = 0;
    QLabel *m_text;
    QSlider *m_slider;
};
