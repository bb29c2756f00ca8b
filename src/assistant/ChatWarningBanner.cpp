/*
 * Lays out a warning symbol, a wrapping orange label and an orange Settings button in one row, and
 * paints a faint orange wash behind them. The button's click is passed on as settingsRequested.
 */
#include "assistant/ChatWarningBanner.h"

#include "assistant/AISymbolView.h"
#include "widgets/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

ChatWarningBanner::ChatWarningBanner(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
    , m_settings(new QToolButton(this))
{
    const QColor orange = PanelStyle::systemOrange();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(4);
    row->addWidget(new AISymbolView(QStringLiteral("exclamationmark.triangle.fill"), 9, orange, this));
    // Plain text, so the message is shown exactly as given and is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(PanelStyle::font(10));
    m_text->setWordWrap(true);
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, orange);
    m_text->setPalette(p);
    // Stretch factor 1 gives the label the spare width to wrap in, while the button keeps its own
    // size.
    row->addWidget(m_text, 1);
    m_settings->setText(tr("Settings"));
    m_settings->setAutoRaise(true);
    m_settings->setFont(PanelStyle::font(10, QFont::Medium));
    m_settings->setCursor(Qt::PointingHandCursor);
    QPalette b = m_settings->palette();
    b.setColor(QPalette::ButtonText, orange);
    m_settings->setPalette(b);
    connect(m_settings, &QToolButton::clicked, this, &ChatWarningBanner::settingsRequested);
    row->addWidget(m_settings);
}

void ChatWarningBanner::setText(const QString &text)
{
    m_text->setText(text);
    // The tooltip repeats the full message next to the visible text.
    m_text->setToolTip(text);
}

QString ChatWarningBanner::text() const
{
    return m_text->text();
}

void ChatWarningBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An 8% orange fill over the whole widget; the children then draw on top of it.
    p.fillRect(rect(), PanelStyle::withAlpha(PanelStyle::systemOrange(), 0.08));
}
