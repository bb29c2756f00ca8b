#include "app/ExportProgressOverlay.h"

#include "app/WindowState.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ExportProgressOverlay::ExportProgressOverlay(WindowState *window, QMainWindow *host)
    : WindowOverlay(host, 0.25)
    , m_window(window)
    , m_card(new QFrame(this))
    , m_text(new QLabel(m_card))
{
    setObjectName(QStringLiteral("exportProgressOverlay"));
    m_card->setObjectName(QStringLiteral("exportCard"));
    m_card->setStyleSheet(QStringLiteral("#exportCard { background: palette(window); border-radius: 12px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 51));
    m_card->setGraphicsEffect(shadow);

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    auto *busy = new QProgressBar(m_card);
    busy->setRange(0, 0); // indeterminate
    busy->setTextVisible(false);
    busy->setMinimumWidth(180);
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);

    const auto follow = [this] {
        m_text->setText(m_window->exportProgressMessage());
        m_card->adjustSize();
        setVisible(m_window->isExporting());
        layoutContent();
    };
    connect(window, &WindowState::isExportingChanged, this, follow);
    connect(window, &WindowState::exportProgressMessageChanged, this, follow);
    m_text->setText(window->exportProgressMessage());
}

QString ExportProgressOverlay::text() const
{
    return m_text->text();
}

void ExportProgressOverlay::layoutContent()
{
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}
