/*
 * Shows one edge's colour and taper widths. The edge is looked up by id in the map each time it is
 * used. Each change copies the stored style, replaces one part and writes it only when the result
 * differs. refresh() re-reads the edge, leaves controls being edited alone, and disables the taper
 * sliders while the map's branch edge sizing governs widths. Once the edge is gone from the map,
 * both writes and refresh do nothing.
 */
#include "inspector/EdgeInspector.h"

#include "draw/InterfaceColors.h"
#include "editor/MindMapViewModel.h"
#include "inspector/ColorWell.h"
#include "inspector/InspectorStyle.h"
#include "inspector/StepSlider.h"
#include "model/Color.h"
#include "widgets/UiStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace InspectorStyle;
using namespace UiStyle;

namespace {

// The start and end widths share this range: 1 to 20 in steps of 0.5.
constexpr StepSlider::Range widthRange { 1, 20, 0.5 };

} // namespace

EdgeInspector::EdgeInspector(MindMapViewModel *vm, const QUuid &edgeId, QWidget *parent)
    : InspectorPanel(parent)
    , m_vm(vm)
    , m_edgeId(edgeId)
{
    auto *layout = column(16);
    setLayout(layout);

    auto *colorSection = column(6);
    colorSection->addWidget(caption(tr("Color"), this));
    m_color = new ColorWell(QSize(80, 32), this);
    colorSection->addWidget(m_color, 0, Qt::AlignLeft);
    layout->addLayout(colorSection);
    layout->addWidget(divider(this));

    auto *taper = column(8);
    taper->addWidget(caption(tr("Taper Settings"), this));
    m_note = new QLabel(tr("Controlled by Branch Edge Sizing (see Canvas inspector)"), this);
    QFont noteFont = UiStyle::font(TextRole::callout);
    noteFont.setItalic(true);
    m_note->setFont(noteFont);
    m_note->setWordWrap(true);
    setTextColor(m_note, InterfaceColors::orange());
    taper->addWidget(m_note);
    m_start = new StepSlider(tr("Start Width: "), "%.1f", QString(), widthRange, this);
    m_end = new StepSlider(tr("End Width: "), "%.1f", QString(), widthRange, this);
    taper->addWidget(m_start);
    taper->addWidget(m_end);
    layout->addLayout(taper);
    layout->addWidget(divider(this));

    // The panel holds only the edge's id; the deletion itself is done by the view model.
    m_delete = batchButton(QStringLiteral("trash"), tr("Delete Branch"), InterfaceColors::red(), this);
    layout->addWidget(m_delete);

    connect(m_color, &ColorWell::colorPicked, this, &EdgeInspector::applyColor);
    // Both sliders go to applyTaper, which reads both slider values on every change.
    connect(m_start, &StepSlider::valueChanged, this, &EdgeInspector::applyTaper);
    connect(m_end, &StepSlider::valueChanged, this, &EdgeInspector::applyTaper);
    connect(m_delete, &QPushButton::clicked, this, [this] { m_vm->deleteEdge(m_edgeId); });
    refresh();
}

std::optional<Edge> EdgeInspector::currentEdge() const
{
    const SharedList<Edge> &edges = m_vm->mindMap().edges;
    // Linear search by id. The result is returned as a copy in an optional, or nothing when the
    // edge is gone.
    const qsizetype i = edges.indexWhere([&](const Edge &e) { return e.id == m_edgeId; });
    if (i < 0)
        return std::nullopt;
    return edges.at(i);
}

void EdgeInspector::applyColor(const QColor &color)
{
    const std::optional<Edge> edge = currentEdge();
    if (!edge)
        return;
    EdgeStyle style = edge->style;
    style.color = Color::toHex(color);
    // Picking a colour that gives the same hex text writes nothing, so it adds no undo step.
    if (style != edge->style)
        m_vm->updateEdgeStyle(m_edgeId, style);
}

void EdgeInspector::applyTaper()
{
    const std::optional<Edge> edge = currentEdge();
    if (!edge)
        return;
    // Colour, dashing and arrow head as stored; both widths from the sliders.
    EdgeStyle style = edge->style;
    // m_easing holds the easing last read in refresh, so writing the widths keeps the stored
    // easing instead of falling back to the default.
    style.taper = { m_start->value(), m_end->value(), m_easing };
    if (style != edge->style)
        m_vm->updateEdgeStyle(m_edgeId, style);
}

void EdgeInspector::refresh()
{
    const std::optional<Edge> edge = currentEdge();
    if (!edge)
        return;
    const EdgeStyle &style = edge->style;
    // Each control is seeded only while the user is not editing it, so a drag is not undone by the
    // map's previous value.
    if (!m_color->isEditing())
        m_color->setColor(Color::fromHex(style.color));
    if (!m_start->isEditing())
        m_start->setValue(style.taper.startWidth);
    if (!m_end->isEditing())
        m_end->setValue(style.taper.endWidth);
    m_easing = style.taper.easing;
    // While branch edge sizing is on, the note is shown and both sliders are disabled.
    const bool bySizing = m_vm->mindMap().hierarchical.edgeSizing;
    m_note->setVisible(bySizing);
    m_start->setEnabled(!bySizing);
    m_end->setEnabled(!bySizing);
}
