#pragma once

class QPainter;

// Switches a painter (between save and restore) to device pixels as coordinates with no
// smoothing, so cached pictures made at the device's scale are copied one to one.
void paintInDevicePixels(QPainter &painter);
