#pragma once

#include "model/MindMap.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

// One of the canvas form's automatic layouts and the command that lays the map out with it.
struct LayoutPreset
{
    QString symbol;
    QString title;
    QString subtitle;
    QString notification;
    MindMap::Layout layout; // what the map records once laid out this way

    // The five layouts in grid order.
    static const QList<LayoutPreset> &all();
};

// A layout button: the layout's icon over its title and subtitle on a light rounded tile,
// ringed while the map is laid out this way. A click leaves no focus ring behind: only the
// keyboard's focus shows one.
class LayoutPresetButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LayoutPresetButton(const LayoutPreset &preset, QWidget *parent = nullptr);

    const LayoutPreset &preset() const { return m_preset; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LayoutPreset m_preset;
    bool m_current = false;
};
