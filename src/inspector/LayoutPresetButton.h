#pragma once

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

    // The five layouts in grid order.
    static const QList<LayoutPreset> &all();
};

// A layout button: the layout's icon over its title and subtitle on a light rounded tile.
class LayoutPresetButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LayoutPresetButton(const LayoutPreset &preset, QWidget *parent = nullptr);

    const LayoutPreset &preset() const { return m_preset; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LayoutPreset m_preset;
};
