#pragma once

#include <QFrame>

// A rounded, translucent panel with a soft shadow: the look shared by the canvas's floating
// overlays (search bar, quick-look card). The shadow is drawn inside the widget's margins.
class FloatingPanel : public QFrame
{
    Q_OBJECT

public:
    FloatingPanel(
        double cornerRadius, double shadowOpacity, double shadowBlur, int shadowDown, QWidget *parent = nullptr);

    // Room around the panel's body taken by the shadow.
    QMargins shadowMargins() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
    double m_shadowOpacity;
    double m_shadowBlur;
    int m_shadowDown;
};
