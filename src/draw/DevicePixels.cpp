/*
 * Cancels the painter's device mapping and turns off smoothing.
 */
#include "draw/DevicePixels.h"

#include <QPainter>
#include <QTransform>

void paintInDevicePixels(QPainter &painter)
{
    // Cleared first so that deviceTransform yields only the device's own mapping, which the
    // inverse then cancels.
    painter.setWorldTransform(QTransform());
    const QTransform base = painter.deviceTransform();
    if (!base.isIdentity())
        painter.setWorldTransform(base.inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}
