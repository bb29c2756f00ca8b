/*
 * Builds one row from left to right: the 14-pixel busy indicator, a secondary-coloured
 * "Thinking..." label, a stretch, then the stop button. A click on the button is passed on as the
 * row's own stopRequested signal.
 */
#include "assistant/ChatThinkingRow.h"

#include "assistant/BusyIndicator.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ChatThinkingRow::ChatThinkingRow(QWidget *parent)
    : QWidget(parent)
    , m_indicator(new BusyIndicator(14, this))
    , m_stop(new QToolButton(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addWidget(m_indicator);
    auto *label = new QLabel(tr("Thinking..."), this);
    label->setFont(PanelStyle::font(11));
    UiStyle::makeSecondary(label); // follows a light or dark palette
    // The colour is read from the label's palette, so the stop icon is tinted to match the label.
    const QColor secondary = PanelStyle::secondary(label->palette());
    row->addWidget(label);
    // The stretch takes the spare width and pushes the stop button to the right end of the row.
    row->addStretch();
    m_stop->setAutoRaise(true);
    m_stop->setIcon(SymbolIcon::icon(QStringLiteral("stop.circle.fill"), secondary, 14));
    m_stop->setIconSize(QSize(14, 14));
    m_stop->setToolTip(tr("Cancel request"));
    m_stop->setAccessibleName(tr("Cancel request"));
    m_stop->setCursor(Qt::PointingHandCursor);
    // Forwarding the click lets listeners connect to the row without reaching into its button.
    connect(m_stop, &QToolButton::clicked, this, &ChatThinkingRow::stopRequested);
    row->addWidget(m_stop);
}
