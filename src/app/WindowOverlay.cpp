/*
 * Keeps a translucent layer the size of the main window. It starts hidden and watches the host's
 * resizes, refitting only while visible. showEvent fits it and raises it above its siblings.
 * Clicks that no content widget takes end in mousePressEvent and become backdropClicked.
 */
#include "app/WindowOverlay.h"

#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

WindowOverlay::WindowOverlay(QMainWindow *host, double backdropOpacity)
    : QWidget(host)
    , m_host(host)
    , m_backdropOpacity(backdropOpacity)
{
    hide();
    host->installEventFilter(this);
}

int WindowOverlay::contentTop() const
{
    const QWidget *central = m_host->centralWidget();
    return central ? central->geometry().top() : 0;
}

bool WindowOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // A resize while hidden is ignored, because showEvent refits on the next show.
    if (watched == m_host && event->type() == QEvent::Resize && isVisible())
        fitHost();
    return QWidget::eventFilter(watched, event);
}

void WindowOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Opacity maps to alpha, for example 0.5 gives qRound(127.5) = 128.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * m_backdropOpacity)));
}

void WindowOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the click does not reach the main window beneath.
    event->accept();
    emit backdropClicked();
}

void WindowOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitHost();
    // Raised so it covers children added to the host after it was created.
    raise();
}

void WindowOverlay::fitHost()
{
    setGeometry(m_host->rect());
    layoutContent();
}
