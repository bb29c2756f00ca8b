/*
 * A floating command palette: a search field over a scrolling list of CommandRow widgets. Typing
 * rebuilds the rows from CommandTable's filtered and visible commands and moves the highlight to
 * the first row. Arrow keys and hover move the highlight; Return or a click runs the chosen action
 * key through CommandDispatcher and closes the palette by setting its presented binding to false.
 * Themes come from a given store, a store over the editor's own settings, or the shared one, and
 * any change of themes rebuilds the rows.
 */
#include "panels/CommandPalette.h"

#include "editor/MindMapViewModel.h"
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "panels/CommandDispatcher.h"
#include "panels/CommandRow.h"
#include "panels/CommandTable.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A store over the editor's own settings when they are not the application's, else none.
std::unique_ptr<CustomThemeStore> ownStoreFor(MindMapViewModel &editor)
{
    // An editor on the default store gets no store of its own; the palette then uses the shared
    // theme store.
    if (&editor.settings() == &SettingsStore::defaultStore())
        return nullptr;
    return std::make_unique<CustomThemeStore>(editor.settings());
}

} // namespace

// Hands the private constructor either an owned store or none.
CommandPalette::CommandPalette(MindMapViewModel &editor, Binding<bool> isPresented, QWidget *parent)
    : CommandPalette(editor, std::move(isPresented), ownStoreFor(editor), nullptr, parent)
{
}

CommandPalette::CommandPalette(
    MindMapViewModel &editor, Binding<bool> isPresented, CustomThemeStore &themes, QWidget *parent)
    : CommandPalette(editor, std::move(isPresented), nullptr, &themes, parent)
{
}

CommandPalette::CommandPalette(MindMapViewModel &editor, Binding<bool> isPresented,
    std::unique_ptr<CustomThemeStore> ownThemes, CustomThemeStore *themes, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_isPresented(std::move(isPresented))
    , m_ownThemes(std::move(ownThemes))
    , m_themes(themes       ? *themes
              : m_ownThemes ? *m_ownThemes
                            : CustomThemeStore::shared())
{
    setFixedWidth(paletteWidth);

    auto *searchRow = new QWidget(this);
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(12, 12, 12, 12);
    searchLayout->setSpacing(8);
    auto *magnifier = new QLabel(searchRow);
    magnifier->setPixmap(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), PanelStyle::secondary(palette()), 16));
    m_search = new QLineEdit(searchRow);
    m_search->setPlaceholderText(tr("Type a command..."));
    m_search->setFrame(false);
    m_search->setFont(PanelStyle::font(16));
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette fieldPalette = m_search->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    m_search->setPalette(fieldPalette);
    // The field receives key presses first, so the filter catches arrows and Escape before the
    // line edit uses them.
    m_search->installEventFilter(this);
    setFocusProxy(m_search); // focusing the palette puts the caret in its field
    searchLayout->addWidget(magnifier);
    searchLayout->addWidget(m_search, 1);

    QFrame *divider = UiStyle::hairline(this);

    // Created without a parent; setWidget below hands it to the scroll area.
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    // A slim scroll bar that stays inside the card's rounded corners.
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 2px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 110); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6); // the list stops short of the rounded corners
    column->setSpacing(0);
    column->addWidget(searchRow);
    column->addWidget(divider);
    column->addWidget(m_scroll);

    UiStyle::addShadow(this, 40, 51, QPointF(0, 10));

    // A new query resets the highlight to the first row.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        rebuildRows();
        setHighlightedIndex(0);
    });
    connect(m_search, &QLineEdit::returnPressed, this, &CommandPalette::executeHighlighted);
    connect(&m_themes, &CustomThemeStore::themesChanged, this, &CommandPalette::rebuildRows);
    // Fills the list before the first show.
    rebuildRows();
}

CommandPalette::~CommandPalette() = default;

QList<CommandItem> CommandPalette::allCommands() const
{
    return CommandTable::allCommands(m_themes.allThemes());
}

QList<CommandItem> CommandPalette::filteredCommands() const
{
    return CommandTable::filtered(allCommands(), query());
}

QString CommandPalette::query() const
{
    return m_search->text();
}

void CommandPalette::setQuery(const QString &query)
{
    m_search->setText(query);
}

void CommandPalette::rebuildRows()
{
    // Old rows are deleted and new ones made with fresh indices, so a row's index is its position
    // in m_rows.
    qDeleteAll(m_rows);
    m_rows.clear();
    const QList<CommandItem> visible = CommandTable::visible(filteredCommands());
    for (qsizetype i = 0; i < visible.size(); ++i) {
        auto *row = new CommandRow(visible.at(i), int(i), m_list);
        connect(row, &CommandRow::hovered, this, &CommandPalette::setHighlightedIndex);
        // The index from the row's signal is looked up in m_rows, which each rebuild keeps in step
        // with the rows.
        connect(row, &CommandRow::activated, this, [this](int index) {
            const QString key = m_rows.at(index)->item().actionKey;
            execute(key);
            close();
        });
        m_listLayout->addWidget(row);
        m_rows.append(row);
    }
    int rowsHeight = 0;
    for (const CommandRow *row : m_rows)
        rowsHeight += row->sizeHint().height();
    m_list->setMinimumHeight(rowsHeight);
    // The list grows with its rows up to maxListHeight, then scrolls.
    m_scroll->setFixedHeight(std::min(rowsHeight, maxListHeight));
    // Keeps the highlight within the new rows. With no rows it becomes 0, which executeHighlighted
    // then rejects.
    m_highlightedIndex = std::clamp(m_highlightedIndex, 0, std::max(0, int(m_rows.size()) - 1));
    for (CommandRow *row : m_rows)
        row->setHighlighted(row->index() == m_highlightedIndex);
    updateGeometry();
    adjustSize();
}

void CommandPalette::setHighlightedIndex(int index)
{
    m_highlightedIndex = index;
    for (CommandRow *row : m_rows)
        row->setHighlighted(row->index() == index);
    scrollToHighlighted();
}

void CommandPalette::scrollToHighlighted()
{
    if (m_highlightedIndex < 0 || m_highlightedIndex >= m_rows.size())
        return;
    const CommandRow *row = m_rows.at(m_highlightedIndex);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Centres the highlighted row in the viewport, clamped to the scroll bar's range.
    const int target
        = std::clamp(row->y() + row->height() / 2 - m_scroll->viewport()->height() / 2, bar->minimum(), bar->maximum());
    if (target == bar->value())
        return;
    // Each move starts its own 100 ms animation, which deletes itself when done.
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(100);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CommandPalette::execute(const QString &actionKey)
{
    CommandDispatcher::execute(actionKey, m_editor, m_themes.allThemes());
}

void CommandPalette::executeHighlighted()
{
    // Rebuilds the same visible list the rows came from, so the highlight index names the row on
    // screen.
    const QList<CommandItem> visible = CommandTable::visible(filteredCommands());
    if (m_highlightedIndex < 0 || m_highlightedIndex >= visible.size())
        return;
    execute(visible.at(m_highlightedIndex).actionKey);
    // Comes last because the host may delete the palette in answer.
    close();
}

void CommandPalette::close()
{
    // The host may delete the palette in answer; nothing is touched after this.
    m_isPresented.set(false);
}

bool CommandPalette::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        if (m_highlightedIndex > 0)
            setHighlightedIndex(m_highlightedIndex - 1);
        // Up and Down are consumed even at the ends, so the field's caret never moves on them.
        return true;
    case Qt::Key_Down: {
        // Down stops at the last shown row, since the number shown is capped at
        // CommandTable::visibleLimit.
        const qsizetype visible = std::min(filteredCommands().size(), CommandTable::visibleLimit);
        if (m_highlightedIndex < visible - 1)
            setHighlightedIndex(m_highlightedIndex + 1);
        return true;
    }
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

bool CommandPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only plain keys, or keys carrying the keypad modifier as arrow keys can, are handled.
        // Other keys with modifiers pass on to the field.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return handleKey(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void CommandPalette::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the palette itself, rather than the field, get the same handling.
    if (!handleKey(event->key()))
        QWidget::keyPressEvent(event);
}

void CommandPalette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the one-point stroke lies inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // An opaque card standing in for the system's thick material.
    p.fillPath(shape, PanelStyle::withAlpha(palette().color(QPalette::Window), 0.98));
    p.strokePath(shape, QPen(PanelStyle::withAlpha(PanelStyle::grey(), 0.25), 1));
}

void CommandPalette::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing starts with the first row highlighted.
    setHighlightedIndex(0);
    m_search->setFocus(Qt::OtherFocusReason);
    // Once more after the host has finished showing it, should the host move the focus.
    QTimer::singleShot(100, m_search, [field = m_search] { field->setFocus(Qt::OtherFocusReason); });
}

QSize CommandPalette::sizeHint() const
{
    // The width stays fixed while the height follows the layout.
    return QSize(paletteWidth, QWidget::sizeHint().height());
}
