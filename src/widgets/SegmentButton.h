#pragma once

#include <QColor>
#include <QToolButton>

// One segment of a segmented picker: a checkable button that lies flat on the window until
// chosen, and then fills with the accent colour, so the choice reads at a glance on a light or
// a dark window (the style's own pressed look is a shade off the button's and all but vanishes
// on dark).
class SegmentButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SegmentButton(const QString &text, QWidget *parent = nullptr);

    // The fill of the chosen segment (standing out from the window) and the colour of its
    // text, on a palette.
    struct ChosenLook
    {
        QColor fill;
        QColor text;
    };
    static ChosenLook chosenLook(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;
};
