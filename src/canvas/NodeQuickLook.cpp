/*
 * Builds the quick-look card's widgets once in the constructor and fills them in setNode, which
 * runs again for each topic shown. Notes are laid out by ClippedText into at most maxNoteLines
 * lines, at a width derived from maxWidth and the margins. The laid-out text is kept along with
 * the notes, font and width it was made from, so a setNode call where these are unchanged skips
 * the layout. The close button clears the quick-look topic through the view model.
 */
#include "canvas/NodeQuickLook.h"

#include "widgets/ClippedText.h"
#include "widgets/SymbolIcon.h"

#include "draw/BadgeLook.h"
#include "editor/MindMapViewModel.h"
#include "model/Color.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The line is drawn in the palette's Mid colour.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plain text, so markup in titles or notes is shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A caption with a symbol before it.
QWidget *statistic(const QString &symbol, const QColor &color, QLabel *text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *icon = new QLabel(box);
    icon->setPixmap(SymbolIcon::pixmap(symbol, color, 12));
    row->addWidget(icon);
    row->addWidget(text);
    return box;
}

} // namespace

NodeQuickLook::NodeQuickLook(const Node &node, MindMapViewModel *viewModel, QWidget *parent)
    : FloatingPanel(12, 0.15, 10, 5, parent)
    , m_viewModel(viewModel)
{
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    QPalette faint = palette();
    faint.setColor(QPalette::WindowText, secondary);

    auto *column = new QVBoxLayout(this);
    const QMargins shadow = shadowMargins();
    // The content sits 16 pixels inside the shadow margins on every side.
    column->setContentsMargins(shadow.left() + 16, shadow.top() + 16, shadow.right() + 16, shadow.bottom() + 16);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    m_badge = new QLabel(this);
    header->addWidget(m_badge);
    m_title = plainLabel(this);
    QFont headline = m_title->font();
    headline.setBold(true);
    // The title is bold and 10% larger.
    headline.setPointSizeF(headline.pointSizeF() * 1.1);
    m_title->setFont(headline);
    m_title->setWordWrap(true);
    header->addWidget(m_title, 1);
    m_close = new QToolButton(this);
    m_close->setAutoRaise(true);
    m_close->setIcon(SymbolIcon::icon(QStringLiteral("xmark.circle.fill"), secondary, 16));
    m_close->setToolTip(tr("Close"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_notesDivider = divider(this);
    column->addWidget(m_notesDivider);
    // The notes come laid out in lines already (shownNotes), so the label never wraps them again.
    m_notes = plainLabel(this);
    m_notes->setPalette(faint);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_notes);
    column->addWidget(divider(this));

    auto *stats = new QHBoxLayout;
    stats->setSpacing(16);
    m_children = plainLabel(this);
    m_depth = plainLabel(this);
    for (QLabel *l : { m_children, m_depth }) {
        QFont caption = l->font();
        // The captions are 85% of the default size.
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        l->setFont(caption);
        l->setPalette(faint);
    }
    stats->addWidget(statistic(QStringLiteral("arrow.triangle.branch"), secondary, m_children, this));
    stats->addWidget(statistic(QStringLiteral("chart.bar"), secondary, m_depth, this));
    stats->addStretch(1);
    column->addLayout(stats);

    // The maximum width includes the shadow margins, so the body's own limit is maxWidth.
    setMaximumWidth(maxWidth + shadow.left() + shadow.right());
    connect(m_close, &QToolButton::clicked, this, [this] { m_viewModel->setQuickLookNodeID({}); });
    // The constructor fills the card through the same path as later topics.
    setNode(node);
}

QString NodeQuickLook::shownNotes(const QString &notes, const QFont &font, int width, qsizetype *laidOut)
{
    // The laid-out lines are joined with newlines for the label.
    return ClippedText::lines(notes, font, width, maxNoteLines, laidOut).join(QLatin1Char('\n'));
}

int NodeQuickLook::notesWidth() const
{
    const QMargins own = contentsMargins();
    const QMargins column = layout()->contentsMargins();
    // With the shadow margins (10, 5, 10, 15) applied both to the card and inside the column, this
    // is 340 - 20 - 52 = 268.
    return maximumWidth() - own.left() - own.right() - column.left() - column.right();
}

void NodeQuickLook::setNode(const Node &node)
{
    // The badge pixmap is set only when there is a badge; otherwise the label is hidden.
    if (node.badge) {
        const BadgeLook look = BadgeLook::of(*node.badge);
        m_badge->setPixmap(SymbolIcon::pixmap(look.symbol, Color::fromHex(look.color), 16));
    }
    m_badge->setVisible(node.badge.has_value());
    m_title->setText(node.title);
    const bool notes = !node.notes.isEmpty();
    m_notesDivider->setVisible(notes);
    m_notes->setVisible(notes);
    const int width = notesWidth();
    // Reset to zero, so a reuse of the shown layout reports that nothing was laid out.
    m_notesLaidOut = 0;
    // The notes are laid out again only if the notes, the font or the width differ from what is
    // shown.
    if (node.notes != m_shownNotes || m_notes->font() != m_shownFont || width != m_shownWidth) {
        m_notes->setText(shownNotes(node.notes, m_notes->font(), width, &m_notesLaidOut));
        m_shownNotes = node.notes;
        m_shownFont = m_notes->font();
        m_shownWidth = width;
    }
    const TreeInfo &info = m_viewModel->treeInfo();
    // A topic with no entry in the tree info shows 0 children and depth 0.
    m_children->setText(tr("%1 children").arg(info.children.value(node.id).size()));
    m_depth->setText(tr("Depth %1").arg(info.depth.value(node.id, 0)));
    // Asks the parent to lay the card out again, since its size hint may have changed.
    updateGeometry();
}
