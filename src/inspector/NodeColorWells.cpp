/*
 * Lays out three 80x32 colour wells under a caption: Fill and Border side by side, with a stretch
 * pushing them left, and Text alone below them. The wells are created in the initializer list, so
 * the accessors return them as soon as construction ends. This widget only arranges them and sets
 * no colour.
 */
#include "inspector/NodeColorWells.h"

#include "inspector/ColorWell.h"
#include "inspector/InspectorStyle.h"
#include "widgets/UiStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NodeColorWells::NodeColorWells(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_fill(new ColorWell(QSize(80, 32), this))
    , m_stroke(new ColorWell(QSize(80, 32), this))
    , m_text(new ColorWell(QSize(80, 32), this))
{
    QVBoxLayout *layout = UiStyle::column(8);
    setLayout(layout);
    layout->addWidget(InspectorStyle::caption(caption, this));
    QHBoxLayout *pair = UiStyle::row(12);
    pair->addWidget(InspectorStyle::captioned(tr("Fill"), m_fill, this));
    pair->addWidget(InspectorStyle::captioned(tr("Border"), m_stroke, this));
    pair->addStretch(1);
    layout->addLayout(pair);
    layout->addWidget(InspectorStyle::captioned(tr("Text"), m_text, this));
}
