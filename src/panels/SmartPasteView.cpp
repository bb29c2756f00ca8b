/*
 * Builds the smart-paste sheet from top to bottom: a header, a grey preview box, the line count,
 * one row button for each offered mode, and Cancel. All counts, the preview and the offered modes
 * come from a SmartPasteSummary computed once when the sheet is created. Clicking a mode row calls
 * paste, which hands the full text and the mode to the editor and then clears the presented
 * binding. Cancel and Ctrl+Escape only clear the binding.
 */
#include "panels/SmartPasteView.h"

#include "editor/MindMapViewModel.h"
#include "panels/SheetRowButton.h"
#include "widgets/ClippedText.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The preview's rounded grey box.
class PreviewBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills only the rounded background; the clipped preview text is a child widget laid out on
    // top.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(shape, PanelStyle::withAlpha(PanelStyle::grey(), 0.08));
    }
};

QWidget *makeHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *symbol = new QLabel(header);
    const int size = 20;
    // The symbol is a pixmap at a fixed 20 pixels, shown in a label beside the title.
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("doc.on.clipboard"), PanelStyle::systemBlue(), size));
    auto *title = new QLabel(SmartPasteView::tr("Smart Paste"), header);
    title->setFont(PanelStyle::font(17, QFont::DemiBold));
    row->addWidget(symbol);
    row->addWidget(title);
    row->addStretch();
    return header;
}

QWidget *makePreview(const QString &preview, QWidget *parent)
{
    auto *box = new PreviewBox(parent);
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(8, 8, 8, 8);
    // The preview is cut off at 6 lines, and its colour is set to the palette's secondary text
    // colour.
    auto *text = new ClippedText(preview, 6, box);
    text->setFont(PanelStyle::body());
    QPalette p = text->palette();
    p.setColor(QPalette::WindowText, PanelStyle::secondary(p));
    text->setPalette(p);
    inner->addWidget(text);
    return box;
}

struct ModeRow
{
    const char *symbol;
    const char *title;
};

// Indexed directly by mode number, so the rows must stay in the order 0, 1, 2 that the summary
// uses.
constexpr ModeRow modeTable[] = {
    { "square", "Single Node" },
    { "list.bullet", "Multiple Nodes" },
    { "list.bullet.indent", "Nested Outline" },
};

// Only mode 1 shows the count, e.g. "One node per line (4 nodes)"; every mode other than 0 and 1
// falls to the outline text.
QString modeSubtitle(int mode, int lineCount)
{
    switch (mode) {
    case 0:
        return QStringLiteral("Paste all text as one node's title");
    case 1:
        return QStringLiteral("One node per line (%1 nodes)").arg(lineCount);
    default:
        return QStringLiteral("Preserve indentation as hierarchy");
    }
}

} // namespace

SmartPasteView::SmartPasteView(
    MindMapViewModel &editor, Binding<bool> isPresented, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_isPresented(std::move(isPresented))
    , m_text(text)
    , m_summary(SmartPasteSummary::of(text))
{
    // The sheet's width is fixed, and its height follows the number of mode rows.
    setFixedWidth(sheetWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(makeHeader(this));
    column->addWidget(makePreview(m_summary.preview, this));

    auto *count = new QLabel(tr("%1 lines detected").arg(m_summary.lineCount), this);
    count->setFont(PanelStyle::callout());
    UiStyle::makeSecondary(count);
    column->addWidget(count, 0, Qt::AlignHCenter);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(8);
    for (const int mode : m_summary.modes) {
        // Summary modes are only 0, 1 or 2, which keeps this index within the table.
        const ModeRow &r = modeTable[mode];
        auto *row = new SheetRowButton(
            QString::fromLatin1(r.symbol), QString::fromLatin1(r.title), modeSubtitle(mode, m_summary.lineCount), this);
        // The mode is captured by value, so each row pastes its own mode.
        connect(row, &QAbstractButton::clicked, this, [this, mode] { paste(mode); });
        rows->addWidget(row);
        m_modeRows.append(row);
    }
    column->addLayout(rows);

    m_cancel = new QPushButton(tr("Cancel"), this);
    // Keeps Cancel from becoming a default button that Return would press inside a dialog.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &SmartPasteView::cancel);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Escape), this);
    connect(shortcut, &QShortcut::activated, this, &SmartPasteView::cancel);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);
}

void SmartPasteView::paste(int mode)
{
    // The int is cast straight to the editor's mode enum, so 0, 1 and 2 must match that enum's
    // order; the paste runs before the sheet is closed.
    m_editor.smartPaste(m_text, MindMapViewModel::SmartPasteMode(mode));
    m_isPresented.set(false);
}

void SmartPasteView::cancel()
{
    m_isPresented.set(false);
}
