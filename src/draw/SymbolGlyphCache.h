#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// Keeps the bundled symbol drawings as small tinted pictures per device size, colour and
// quarter-pixel position, so a symbol costs one image copy instead of stroking its outlines.
// Stroking in a translucent colour also makes Qt's raster engine hand the fill to its thread
// pool, which costs far more than the fill itself.
class SymbolGlyphCache
{
public:
    // Draws what the vector drawing of the symbol would draw in square, and returns true; returns
    // false, drawing nothing, where a picture does not fit: other devices than bitmaps and
    // screens, rotation, painter composition, squares off any sane device area.
    bool paint(QPainter &painter, const QString &symbolName, const QRectF &square, const QColor &color, bool bold);

    // The symbol's vector drawing fitted into square.
    static void paintVector(
        QPainter &painter, const QString &symbolName, const QRectF &square, const QColor &color, bool bold);

    void clear();
    qsizetype size() const { return m_entries.size(); }

    struct Key
    {
        QString name;
        bool bold = false;
        QRgb color = 0;
        double scaleX = 1;
        double scaleY = 1;
        double side = 0;
        // Quarter pixels between the square's top-left corner and the pixel grid.
        int phaseX = 0, phaseY = 0;

        friend bool operator==(const Key &, const Key &) = default;
    };

private:
    static QImage render(const Key &key);

    QHash<Key, QImage> m_entries;
    qint64 m_bytes = 0;
};

size_t qHash(const SymbolGlyphCache::Key &key, size_t seed = 0);
