#pragma once

#include <QCheckBox>

// A check box whose box keeps a visible edge on any palette: the style's own edge is a shade of
// the window's colour and all but vanishes on a dark window.
class FramedCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit FramedCheckBox(const QString &text, QWidget *parent = nullptr);

    // The colour of the box's edge on a palette: the secondary text colour, or whatever stands
    // out from the window as much as a mark must.
    static QColor edgeColor(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;
};
