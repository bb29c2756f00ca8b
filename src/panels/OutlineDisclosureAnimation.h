#pragma once

#include <QObject>
#include <QPixmap>
#include <QVariantAnimation>

class QPainter;

// The slide of the outline's rows when a row's disclosure opens or closes: the rows it shows
// grow out of the row (or shrink into it) and push the rows below along, ease-in-out over
// 0.15 s. The list of rows is final at once; this only paints the way there, from pictures of
// the list below the row taken before and after the change.
class OutlineDisclosureAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int durationMs = 150;

    explicit OutlineDisclosureAnimation(QObject *parent = nullptr);

    // Starts the slide below y = top: before and after show the list from there down,
    // movingHeight is the height of the rows that come or go.
    void start(int top, const QPixmap &before, const QPixmap &after, int movingHeight, bool expanding);
    void stop();
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    const QVariantAnimation &timing() const { return m_animation; }
    // Where the slide begins: the list above it is painted as it is.
    int top() const { return m_top; }
    // Paints the frame of now from top down.
    void paint(QPainter &painter) const;

signals:
    // A new frame is due (also the last one, when the slide ends).
    void frameChanged();

private:
    QVariantAnimation m_animation;
    int m_top = 0;
    int m_movingHeight = 0;
    bool m_expanding = true;
    QPixmap m_withRows; // the list where the rows that come or go show
    QPixmap m_withoutRows;
};
