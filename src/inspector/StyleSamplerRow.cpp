/*
 * Builds the quick-style grid: one PresetSwatch per entry of StylePresets::all(), placed row by
 * row in seven columns, each click calling the callback with that preset's index. A swatch paints
 * itself from the two colours parsed at construction and keeps a ringed flag. setRinged on the row
 * sets that flag on at most one swatch, and ringed reads it back by scanning in index order.
 */
#include "inspector/StyleSamplerRow.h"

#include "draw/InterfaceColors.h"
#include "inspector/StylePresets.h"
#include "model/Color.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int columns = 7;

} // namespace

PresetSwatch::PresetSwatch(const StylePreset &preset, QWidget *parent)
    : QAbstractButton(parent)
    , m_fill(Color::fromHex(preset.fill))
    , m_stroke(Color::fromHex(preset.stroke))
{
    // Fixed at 28 px square, matching sizeHint, so the grid never stretches a swatch.
    setFixedSize(28, 28);
    setToolTip(preset.name);
    setAccessibleName(preset.name);
    setCursor(Qt::PointingHandCursor);
}

void PresetSwatch::setRinged(bool ringed)
{
    if (ringed == m_ringed)
        return;
    m_ringed = ringed;
    update();
}

void PresetSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    p.fillPath(shape, m_fill);
    // Borders are drawn inside the edge: inset by half their width.
    p.setPen(QPen(m_stroke, 1.5));
    // A 1.5 px pen centred 0.75 px inside the box lies wholly within it, and the radius of 3.25 (4
    // − 0.75) keeps the border parallel to the fill's corners.
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3.25, 3.25);
    if (m_ringed) {
        p.setPen(QPen(InterfaceColors::blue(), 2));
        // Drawn over the stroke, 2 px wide and inset by 1, so it covers the whole 0 to 2 px band,
        // including the 1.5 px border.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    }
    if (isDown()) {
        p.setPen(Qt::NoPen);
        // While the button is pressed, translucent black over the whole shape darkens the swatch.
        p.fillPath(shape, QColor(0, 0, 0, 40));
    }
}

StyleSamplerRow::StyleSamplerRow(OnChoose onChoose, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const QList<StylePreset> &presets = StylePresets::all();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        auto *swatch = new PresetSwatch(presets.at(i), this);
        // The index is captured by value, so each lambda reports its own preset.
        connect(swatch, &QAbstractButton::clicked, this, [onChoose, i] { onChoose(i); });
        // For example, index 9 goes to row 1, column 2.
        grid->addWidget(swatch, int(i / columns), int(i % columns));
        m_swatches.append(swatch);
    }
    // An empty eighth column takes the spare width, keeping the swatches packed at the left.
    grid->setColumnStretch(columns, 1);
}

void StyleSamplerRow::setRinged(std::optional<qsizetype> preset)
{
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches.at(i)->setRinged(preset && *preset == i);
}

std::optional<qsizetype> StyleSamplerRow::ringed() const
{
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        if (m_swatches.at(i)->isRinged())
            return i;
    return std::nullopt;
}
