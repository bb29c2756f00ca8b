/*
 * Builds the prompt sheet top to bottom (header, mode row, prompt field, examples, progress row,
 * error line, buttons) and keeps it in step with the editor. The editor's generating, progress and
 * error signals, and every edit of the field, rerun showStatus; choosing a mode rebuilds the
 * example buttons. Generating hands the full text and a layout to the editor, then schedules a
 * poll that clears the presented flag once the editor has stopped without an error. Whenever a
 * section appears or disappears, fitWindow resizes the enclosing window on the next event-loop
 * pass.
 */
#include "assistant/AIPromptView.h"

#include "assistant/AIPromptModes.h"
#include "assistant/AISymbolView.h"
#include "assistant/BusyIndicator.h"
#include "assistant/PromptExampleButton.h"
#include "assistant/PromptGenerateButton.h"
#include "assistant/PromptModeButton.h"
#include "editor/MindMapViewModel.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(PanelStyle::font(11));
    UiStyle::makeSecondary(label); // follows a light or dark palette
    return label;
}

// Closes the sheet once the generation has ended without an error. It belongs to the editor,
// not to the sheet: a sheet closed meanwhile still has its flag cleared when the map arrives.
void pollUntilDone(MindMapViewModel *editor, Binding<bool> isPresented, ViewScheduler schedule)
{
    // While the editor is still generating, the poll schedules itself again every pollMs through
    // the same scheduler, with the editor as context. Its lambda holds copies of the binding and
    // the scheduler and no pointer to the sheet.
    if (editor->aiIsGenerating()) {
        schedule(AIPromptView::pollMs, editor,
            [editor, isPresented, schedule] { pollUntilDone(editor, isPresented, schedule); });
        return;
    }
    // Only a null error counts as success; an empty but non-null string leaves the sheet open with
    // its error line shown.
    if (editor->aiError().isNull())
        isPresented.set(false);
}

} // namespace

AIPromptView::AIPromptView(
    MindMapViewModel &editor, Binding<bool> isPresented, ViewScheduler scheduler, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_isPresented(std::move(isPresented))
    , m_schedule(std::move(scheduler))
    , m_selectedMode(AIPromptModes::defaultMode)
{
    // Only the width is fixed; the height follows the visible sections through fitWindow.
    setFixedWidth(sheetWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(makeHeader());
    column->addWidget(makeModeRow());
    column->addWidget(makePromptSection());

    m_examples = new QWidget(this);
    auto *examples = new QVBoxLayout(m_examples);
    examples->setContentsMargins(0, 0, 0, 0);
    examples->setSpacing(6);
    examples->addWidget(caption(tr("Or try an example"), m_examples));
    m_exampleGrid = new QGridLayout;
    m_exampleGrid->setHorizontalSpacing(6);
    m_exampleGrid->setVerticalSpacing(6);
    m_exampleGrid->setColumnStretch(0, 1);
    m_exampleGrid->setColumnStretch(1, 1);
    examples->addLayout(m_exampleGrid);
    column->addWidget(m_examples);

    m_progressRow = new QWidget(this);
    auto *progress = new QHBoxLayout(m_progressRow);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(8);
    // The indicator runs its timer only while it is shown, so it spins only while the progress row
    // is visible.
    progress->addWidget(new BusyIndicator(14, m_progressRow));
    m_progress = caption(QString(), m_progressRow);
    progress->addWidget(m_progress, 1);
    column->addWidget(m_progressRow);

    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->setWordWrap(true);
    m_error->setFont(PanelStyle::font(11));
    // The label draws its text in the palette's WindowText colour, so setting that role is what
    // makes the error red.
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, PanelStyle::systemRed());
    m_error->setPalette(red);
    column->addWidget(m_error);

    column->addWidget(makeButtonRow());

    // WidgetWithChildrenShortcut lets these keys fire while the focus is anywhere inside the
    // sheet, the prompt field included.
    for (const QKeySequence &keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Escape) }) {
        auto *cancel = new QShortcut(keys, this);
        cancel->setContext(Qt::WidgetWithChildrenShortcut);
        connect(cancel, &QShortcut::activated, this, &AIPromptView::dismiss);
    }
    for (const QKeySequence &keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto *generate = new QShortcut(keys, this);
        generate->setContext(Qt::WidgetWithChildrenShortcut);
        // m_generate already exists because makeButtonRow ran above. Going through click makes the
        // shortcut act like pressing the Generate button.
        connect(generate, &QShortcut::activated, m_generate, &QPushButton::click);
    }

    // All three editor signals lead to the same refresh, so progress text, error line and the
    // Generate state change together.
    connect(&m_editor, &MindMapViewModel::aiIsGeneratingChanged, this, &AIPromptView::showStatus);
    connect(&m_editor, &MindMapViewModel::aiProgressChanged, this, &AIPromptView::showStatus);
    connect(&m_editor, &MindMapViewModel::aiErrorChanged, this, &AIPromptView::showStatus);
    // selectMode sets the placeholder and the first example buttons; showStatus then sets the
    // first visibility of the progress and error rows and whether Generate is enabled.
    selectMode(m_selectedMode);
    showStatus();
}

QWidget *AIPromptView::makeHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new AISymbolView(QStringLiteral("sparkles"), 20, PanelStyle::systemPurple(), header));
    auto *title = new QLabel(tr("Corvanta AI"), header);
    title->setFont(PanelStyle::font(17, QFont::DemiBold));
    row->addWidget(title);
    row->addStretch();
    m_close = new QToolButton(header);
    m_close->setAutoRaise(true);
    // The icon is drawn once here, in the secondary colour of the palette the header has now.
    m_close->setIcon(SymbolIcon::icon(QStringLiteral("xmark.circle.fill"), PanelStyle::secondary(palette()), 18));
    m_close->setIconSize(QSize(18, 18));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    connect(m_close, &QToolButton::clicked, this, &AIPromptView::dismiss);
    row->addWidget(m_close);
    return header;
}

QWidget *AIPromptView::makeModeRow()
{
    auto *modes = new QWidget(this);
    auto *row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const AIPromptModes::Mode &mode : AIPromptModes::modes()) {
        auto *button = new PromptModeButton(mode.id, mode.symbol, mode.label, modes);
        // The id is captured by value, so each button selects its own mode.
        connect(button, &QAbstractButton::clicked, this, [this, id = mode.id] { selectMode(id); });
        row->addWidget(button, 1);
        m_modeButtons.append(button);
    }
    return modes;
}

QWidget *AIPromptView::makePromptSection()
{
    auto *section = new QWidget(this);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(caption(tr("Describe your map"), section));
    m_field = new QLineEdit(section);
    m_field->setFont(PanelStyle::font(14));
    m_field->setClearButtonEnabled(false);
    m_field->setMinimumHeight(30);
    // Return calls generate directly, and generate does its own check for an empty prompt or a
    // running request.
    connect(m_field, &QLineEdit::returnPressed, this, &AIPromptView::generate);
    // Each edit shows or hides the examples (they show only while the field is empty) and rechecks
    // whether Generate is enabled.
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        showExamples();
        showStatus();
    });
    column->addWidget(m_field);
    return section;
}

QWidget *AIPromptView::makeButtonRow()
{
    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = new QPushButton(tr("Cancel"), buttons);
    // With neither auto-default nor default set, Return inside a dialog never presses Cancel.
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &AIPromptView::dismiss);
    row->addWidget(m_cancel);
    row->addStretch();
    m_generate = new PromptGenerateButton(buttons);
    connect(m_generate, &QPushButton::clicked, this, &AIPromptView::generate);
    row->addWidget(m_generate);
    return buttons;
}

QString AIPromptView::prompt() const
{
    return m_field->text();
}

void AIPromptView::setPrompt(const QString &prompt)
{
    m_field->setText(prompt);
}

void AIPromptView::selectMode(const QString &modeId)
{
    // Every mode button is updated, so at most the matching one stays selected; an unknown id
    // leaves none selected.
    m_selectedMode = modeId;
    for (PromptModeButton *button : std::as_const(m_modeButtons))
        button->setSelected(button->modeId() == modeId);
    m_field->setPlaceholderText(AIPromptModes::placeholder(modeId));
    // The previous example buttons are deleted before the new mode's are made; deleting a widget
    // also takes it out of the grid.
    qDeleteAll(m_exampleButtons);
    m_exampleButtons.clear();
    const QStringList examples = AIPromptModes::examples(modeId);
    for (qsizetype i = 0; i < examples.size(); ++i) {
        auto *button = new PromptExampleButton(examples[i], m_examples);
        connect(button, &QAbstractButton::clicked, this, [this, text = examples[i]] { generateExample(text); });
        // Two columns: examples 0 and 1 fill row 0, and 2 and 3 fill row 1.
        m_exampleGrid->addWidget(button, int(i / 2), int(i % 2));
        m_exampleButtons.append(button);
    }
    showExamples();
}

void AIPromptView::showExamples()
{
    const bool shown = prompt().isEmpty() && !m_exampleButtons.isEmpty();
    // isVisibleTo(this) reads the section's own flag relative to the sheet, so the test holds
    // while the sheet itself is hidden. Returning early skips a resize when nothing changes.
    if (m_examples->isVisibleTo(this) == shown)
        return;
    m_examples->setVisible(shown);
    fitWindow();
}

bool AIPromptView::canGenerate() const
{
    return !prompt().isEmpty() && !m_editor.aiIsGenerating();
}

void AIPromptView::showStatus()
{
    const bool generating = m_editor.aiIsGenerating();
    const QString error = m_editor.aiError();
    // Measured before the setVisible calls: a row must flip when the progress row's visibility
    // differs from generating, or when the error line's visibility equals error.isNull(). For
    // example, a hidden progress row with generating true marks a change.
    const bool changed = m_progressRow->isVisibleTo(this) != generating || m_error->isVisibleTo(this) == error.isNull();
    m_progressRow->setVisible(generating);
    m_progress->setText(m_editor.aiProgress());
    m_error->setVisible(!error.isNull());
    m_error->setText(error);
    m_generate->setEnabled(canGenerate());
    if (changed)
        fitWindow();
}

void AIPromptView::generate()
{
    // A prompt of spaces is sent; an empty one, or a second request while one runs, is not.
    if (!canGenerate())
        return;
    // For example, "study" with "Human nervous system" sends "Create a study guide about: Human
    // nervous system". The layout is read from this full text, so a layout word the user types
    // overrides the mode's own layout.
    const QString text = AIPromptModes::fullText(m_selectedMode, prompt());
    m_editor.generateMap(text, AIPromptModes::layoutFor(text, m_selectedMode));
    // Locals are copied so that the scheduled lambda does not capture this.
    MindMapViewModel *editor = &m_editor;
    const Binding<bool> isPresented = m_isPresented;
    const ViewScheduler schedule = m_schedule;
    // The first poll waits firstPollMs (500 ms); after that, pollUntilDone repeats every pollMs
    // (300 ms) until the generation ends.
    m_schedule(firstPollMs, editor, [editor, isPresented, schedule] { pollUntilDone(editor, isPresented, schedule); });
}

void AIPromptView::generateExample(const QString &example)
{
    // setPrompt emits textChanged, which hides the examples and reruns showStatus before generate
    // runs.
    setPrompt(example);
    generate();
}

void AIPromptView::dismiss()
{
    m_isPresented.set(false);
}

void AIPromptView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is deferred by focusDelayMs after each show, with the sheet as the context of the
    // scheduled call.
    m_schedule(focusDelayMs, this, [this] { m_field->setFocus(Qt::OtherFocusReason); });
}

void AIPromptView::fitWindow()
{
    // The sheet's height follows what it shows; its dialog follows the sheet.
    QTimer::singleShot(0, this, [this] {
        // Deferring to the next event-loop pass lets the layout apply the visibility change first.
        // The resize is skipped when the sheet is its own window or its window is hidden.
        if (QWidget *w = window(); w != this && w->isVisible())
            w->adjustSize();
    });
}
