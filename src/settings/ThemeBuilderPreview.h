#pragma once

#include "settings/ThemeDraft.h"

#include <QWidget>

// The theme builder's live preview: one sample topic per level ("Root Topic", "Level 1", ...)
// on the theme's background, in the level's fill (or gradient), border and text colours.
class ThemeBuilderPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeBuilderPreview(QWidget *parent = nullptr);

    // The sample title of the level at index: "Root Topic" for 0, else "Level " and the index.
    static QString sampleTitle(qsizetype index);

    void setDraft(const ThemeDraft &draft);
    // The sample titles shown now, top to bottom.
    QStringList sampleTitles() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF sampleSize(qsizetype index) const;

    QColor m_background;
    QList<ThemeDraft::Level> m_levels;
};
