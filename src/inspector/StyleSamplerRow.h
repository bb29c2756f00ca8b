#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

struct StylePreset;

// One swatch of the quick-style grid: the preset's fill in a rounded square with its stroke as
// a border, and a blue ring when the inspected topic wears it.
class PresetSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    PresetSwatch(const StylePreset &preset, QWidget *parent = nullptr);
    void setRinged(bool ringed);
    bool isRinged() const { return m_ringed; }
    QSize sizeHint() const override { return { 28, 28 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_stroke;
    bool m_ringed = false;
};

// The grid of quick-style presets (two rows of seven). The node inspector rings the preset its
// topic wears; the multi-topic inspector shows no ring. A click reports the preset's index.
class StyleSamplerRow : public QWidget
{
    Q_OBJECT

public:
    using OnChoose = std::function<void(qsizetype preset)>;

    explicit StyleSamplerRow(OnChoose onChoose, QWidget *parent = nullptr);

    // The preset to ring, or none.
    void setRinged(std::optional<qsizetype> preset);
    std::optional<qsizetype> ringed() const;
    PresetSwatch *swatch(qsizetype preset) const { return m_swatches.at(preset); }

private:
    QList<PresetSwatch *> m_swatches;
};
