#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// A title over a subtitle, each one line elided to the width, as the rows of the command
// palette and of the sheets draw them.
struct TitleSubtitle
{
    QFont titleFont;
    QFont subtitleFont;
    double lineSpacing = 0;

    // The height of both lines with the space between them.
    double height() const;
    // Draws both lines between left and right, centred on centreY.
    void paint(QPainter &painter, double left, double right, double centreY, const QString &title,
        const QColor &titleColor, const QString &subtitle, const QColor &subtitleColor) const;
};
