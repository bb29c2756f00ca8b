/*
 * Lays out a centred placeholder: a bold heading at 1.25 times the label's point size, then a
 * wrapped detail line in the placeholder-text colour. Stretches above and below keep the pair in
 * the middle of the frame. addButton puts buttons in one row, created on first use, inside that
 * centred block.
 */
#include "app/PlaceholderView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString &title, const QString &detail, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("placeholder"));
    setFrameShape(QFrame::NoFrame);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->addStretch(1);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    heading->setFont(font);
    m_layout->addWidget(heading);
    auto *text = new QLabel(detail, this);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setForegroundRole(QPalette::PlaceholderText);
    m_layout->addWidget(text);
    m_layout->addStretch(1);
}

void PlaceholderView::addButton(const QString &text, std::function<void()> action)
{
    if (!m_buttons) {
        m_buttons = new QWidget(this);
        auto *row = new QHBoxLayout(m_buttons);
        row->setContentsMargins(0, 8, 0, 0);
        row->addStretch(1);
        // Inserting at count() - 1 puts the row before the bottom stretch. The items are stretch,
        // heading, text and stretch, so the row goes in at index 3, just under the text.
        m_layout->insertWidget(m_layout->count() - 1, m_buttons);
    }
    auto *button = new QPushButton(text, m_buttons);
    button->setAutoDefault(false);
    // The button is the connection's context, so the action is dropped when the button is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    static_cast<QHBoxLayout *>(m_buttons->layout())->addWidget(button);
    // Each button brings its own trailing stretch, and the row began with one, so the buttons are
    // spaced evenly: stretch, button, stretch, button, stretch.
    static_cast<QHBoxLayout *>(m_buttons->layout())->addStretch(1);
}
