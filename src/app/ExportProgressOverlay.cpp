/*
 * Draws the export card and keeps it in step with WindowState. Each of the four export signals
 * reruns follow, which rereads every value. follow sets the bar, the text, the Cancel button and
 * the visibility, then recentres the card.
 */
#include "app/ExportProgressOverlay.h"

#include "app/WindowState.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Progress of 0.4567 shows as 456 of these steps.
constexpr int progressSteps = 1000;

} // namespace

ExportProgressOverlay::ExportProgressOverlay(WindowState *window, QMainWindow *host)
    : WindowOverlay(host, 0.25)
    , m_window(window)
    , m_card(new QFrame(this))
    , m_bar(new QProgressBar(m_card))
    , m_text(new QLabel(m_card))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), m_card))
{
    setObjectName(QStringLiteral("exportProgressOverlay"));
    m_card->setObjectName(QStringLiteral("exportCard"));
    UiStyle::makeCard(m_card, 12, 24, 51);

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(180);
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    // Plain text, so a message is never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setForegroundRole(QPalette::PlaceholderText);
    QFont italic = m_text->font();
    italic.setItalic(true);
    m_text->setFont(italic);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // The click goes to WindowState, whose exportCancelRequested ExportFlow turns into a cancel.
    connect(m_cancel, &QPushButton::clicked, window, &WindowState::requestExportCancel);

    connect(window, &WindowState::isExportingChanged, this, &ExportProgressOverlay::follow);
    connect(window, &WindowState::exportProgressMessageChanged, this, &ExportProgressOverlay::follow);
    connect(window, &WindowState::exportProgressChanged, this, &ExportProgressOverlay::follow);
    connect(window, &WindowState::exportCancellableChanged, this, &ExportProgressOverlay::follow);
    // Matches the state as it is at construction.
    follow();
}

void ExportProgressOverlay::follow()
{
    m_text->setText(m_window->exportProgressMessage());
    const double progress = m_window->exportProgress();
    if (progress < 0) {
        m_bar->setRange(0, 0); // busy: how far it is is not known
    } else {
        m_bar->setRange(0, progressSteps);
        // Out-of-range progress is clamped, so 1.2 shows a full bar.
        m_bar->setValue(int(qBound(0.0, progress, 1.0) * progressSteps));
    }
    m_cancel->setVisible(m_window->exportCancellable());
    setVisible(m_window->isExporting());
    layoutContent(); // sizes and centres the card
}

QString ExportProgressOverlay::text() const
{
    return m_text->text();
}

void ExportProgressOverlay::layoutContent()
{
    m_card->adjustSize();
    // In an 800-wide overlay, a 240-wide card sits at x = 280.
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}
