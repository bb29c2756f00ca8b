#include "canvas/BandedLines.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>

namespace BandedLines {

namespace {

constexpr qsizetype minimumLines = 2000;
constexpr int minimumBandHeight = 64;

void drawBatches(QPainter &p, const QList<Batch> &batches)
{
    p.setBrush(Qt::NoBrush);
    for (const Batch &b : batches) {
        p.setPen(QPen(b.color, 0)); // one device pixel
        p.drawLines(b.lines.constData(), int(b.lines.size()));
    }
}

} // namespace

void draw(QPainter &painter, const QList<Batch> &batches, const QRect &area)
{
    // Rasterising a few lines costs less than laying the bands over the target.
    const qsizetype lines = std::accumulate(
        batches.cbegin(), batches.cend(), qsizetype(0), [](qsizetype n, const Batch &b) { return n + b.lines.size(); });
    const int bands = lines < minimumLines ? 1 : std::min(area.height() / minimumBandHeight, QThread::idealThreadCount());
    drawInBands(painter, batches, area, bands);
}

void drawInBands(QPainter &painter, const QList<Batch> &batches, const QRect &within, int bands)
{
    const QRect device = painter.device() ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : QRect();
    const QRect area = within.intersected(device);
    if (bands <= 1 || area.height() < bands) {
        painter.save();
        drawBatches(painter, batches);
        painter.restore();
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform transform = painter.worldTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    QList<QRect> bandRects;
    QList<QTransform> bandTransforms;
    for (int k = 0; k < bands; ++k) {
        const int top = area.top() + area.height() * k / bands;
        const int bottom = area.top() + area.height() * (k + 1) / bands;
        bandRects.append(QRect(area.left(), top, area.width(), bottom - top));
        // A transform works out its kind when first asked and keeps it in fields that every
        // reader writes: asked here, once, so the band threads only read.
        bandTransforms.append(transform * QTransform::fromTranslate(-area.left(), -top));
        bandTransforms.last().type();
    }
    QList<QImage> pictures(bands);
    QList<int> order(bands);
    std::iota(order.begin(), order.end(), 0);
    // Each band sees the lines through the painter's transform moved to the band's corner, and
    // clips them to itself: a band rasterises only its share of each line.
    const auto one = [&](int k) {
        const QRect band = bandRects.at(k);
        QImage picture(band.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(hints);
        p.setTransform(bandTransforms.at(k));
        drawBatches(p, batches);
        p.end();
        pictures[k] = std::move(picture);
    };
    QtConcurrent::blockingMap(order, one);
    painter.save();
    painter.resetTransform();
    for (int k = 0; k < bands; ++k)
        painter.drawImage(bandRects.at(k).topLeft(), pictures.at(k));
    painter.restore();
}

} // namespace BandedLines
