/*
 * A floating search panel bound to MindMapViewModel in both directions. Typing pushes the query
 * into the view model and runs a search. The view model's query, result and index signals call
 * refresh, which pulls the query, hit count and position back into the field and counter. The
 * buttons and Return drive the view model's navigation. An event filter on the field turns the
 * cancel key into toggleSearch.
 */
#include "canvas/SearchBar.h"

#include "widgets/SymbolIcon.h"

#include "editor/CommandKeys.h"
#include "editor/MindMapViewModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Buttons take no focus, so clicking one leaves typing focus in the field.
QToolButton *plainButton(const QString &symbol, const QColor &color, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIcon(SymbolIcon::icon(symbol, color, 14));
    b->setIconSize(QSize(14, 14));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

SearchBar::SearchBar(MindMapViewModel *viewModel, QWidget *parent)
    : FloatingPanel(8, 0.1, 4, 2, parent)
    , m_viewModel(viewModel)
{
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    auto *row = new QHBoxLayout(this);
    const QMargins shadow = shadowMargins();
    // The layout starts inside shadowMargins, then pads 12 points left and right and 6 points top
    // and bottom.
    row->setContentsMargins(shadow.left() + 12, shadow.top() + 6, shadow.right() + 12, shadow.bottom() + 6);
    row->setSpacing(8);
    auto *glass = new QLabel(this);
    glass->setPixmap(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), secondary, 14));
    row->addWidget(glass);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("Search nodes..."));
    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_counter = new QLabel(this);
    m_counter->setTextFormat(Qt::PlainText);
    // A fixed width keeps the field's width steady as the counter's digits change.
    m_counter->setFixedWidth(40);
    m_counter->setAlignment(Qt::AlignCenter);
    QFont caption = m_counter->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_counter->setFont(caption);
    QPalette faint = m_counter->palette();
    faint.setColor(QPalette::WindowText, secondary);
    m_counter->setPalette(faint);
    row->addWidget(m_counter);
    m_previous = plainButton(QStringLiteral("chevron.up"), palette().color(QPalette::WindowText), tr("Previous"), this);
    m_next = plainButton(QStringLiteral("chevron.down"), palette().color(QPalette::WindowText), tr("Next"), this);
    m_close = plainButton(QStringLiteral("xmark.circle.fill"), secondary, tr("Close search"), this);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_close);
    // The shadow margins are added so the content itself is capped at maxWidth (350).
    setMaximumWidth(maxWidth + shadow.left() + shadow.right());

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // refresh's setText emits textChanged again. Skipping text that already equals the query
        // keeps a change coming from the view model from starting another search.
        if (text == m_viewModel->searchQuery())
            return;
        m_viewModel->setSearchQuery(text);
        m_viewModel->performSearch();
    });
    connect(m_field, &QLineEdit::returnPressed, this, &SearchBar::submit);
    connect(m_previous, &QToolButton::clicked, m_viewModel, &MindMapViewModel::previousSearchResult);
    connect(m_next, &QToolButton::clicked, m_viewModel, &MindMapViewModel::nextSearchResult);
    connect(m_close, &QToolButton::clicked, m_viewModel, &MindMapViewModel::toggleSearch);
    // Any of the three signals refreshes the whole bar.
    for (auto signal : { &MindMapViewModel::searchQueryChanged, &MindMapViewModel::searchResultIDsChanged,
             &MindMapViewModel::searchResultIndexChanged })
        connect(m_viewModel, signal, this, &SearchBar::refresh);
    // Shows the view model's state from the start, before any signal arrives.
    refresh();
}

void SearchBar::refresh()
{
    if (m_field->text() != m_viewModel->searchQuery())
        m_field->setText(m_viewModel->searchQuery());
    const qsizetype hits = m_viewModel->searchResultIDs().size();
    const bool any = hits > 0;
    m_counter->setVisible(any);
    m_previous->setVisible(any);
    m_next->setVisible(any);
    // The index is shown from one; e.g. index 0 of 5 hits reads "1/5".
    if (any)
        m_counter->setText(tr("%1/%2").arg(m_viewModel->searchResultIndex() + 1).arg(hits));
    // Showing or hiding the counter and arrows changes the size hint, so the layout must be told.
    updateGeometry();
}

void SearchBar::submit()
{
    // Return steps to the next hit while there are hits; otherwise it calls performSearch on the
    // current query.
    if (!m_viewModel->searchResultIDs().isEmpty())
        m_viewModel->nextSearchResult();
    else
        m_viewModel->performSearch();
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // The cast sits in a lambda, so it runs only after && has confirmed a KeyPress.
    const auto isCancel = [event] {
        const auto *key = static_cast<QKeyEvent *>(event);
        return CommandKeys::isPressOf(CommandKeys::cancel, key->key(), key->modifiers());
    };
    if (watched == m_field && event->type() == QEvent::KeyPress && isCancel()) {
        m_viewModel->toggleSearch();
        // Returning true consumes the key so the field does not also handle it.
        return true;
    }
    return FloatingPanel::eventFilter(watched, event);
}
