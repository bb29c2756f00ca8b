/*
 * Keeps a busy banner and a red error line, both floating over the main window, in step with the
 * editor. Each of the editor's change signals runs follow, which reads all three values again,
 * sets the text and visibility, and places both widgets. The host's resize events place them
 * again. A click on the error line clears the editor's error.
 */
#include "app/AIStatusOverlay.h"

#include "ai/ErrorText.h"
#include "editor/MindMapViewModel.h"
#include "widgets/UiStyle.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>

#include <algorithm>

namespace {

constexpr int readableWidth = 560;

} // namespace

AIStatusOverlay::AIStatusOverlay(MindMapViewModel *editor, QMainWindow *host)
    : QObject(host)
    , m_editor(editor)
    , m_host(host)
    , m_banner(new QFrame(host))
    , m_progress(new QLabel(m_banner))
    , m_errorLine(new QLabel(host))
{
    m_banner->setObjectName(QStringLiteral("aiBanner"));
    UiStyle::makeCard(m_banner, 8, 12, 38);
    auto *row = new QHBoxLayout(m_banner);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    auto *busy = new QProgressBar(m_banner);
    // A range of 0 to 0 makes the bar show an indefinite busy animation rather than a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(48, 10);
    row->addWidget(busy);
    m_progress->setTextFormat(Qt::PlainText);
    row->addWidget(m_progress);
    m_banner->hide();

    m_errorLine->setObjectName(QStringLiteral("aiErrorLine"));
    m_errorLine->setTextFormat(Qt::PlainText); // replies and error texts are never rich text
    m_errorLine->setStyleSheet(QStringLiteral(
        "#aiErrorLine { color: #D32F2F; background: palette(window); border-radius: 8px; padding: 10px; }"));
    m_errorLine->setCursor(Qt::PointingHandCursor);
    m_errorLine->setToolTip(QStringLiteral("Click to dismiss"));
    m_errorLine->installEventFilter(this);
    m_errorLine->hide();

    // The widgets are children of the window without a layout, so only this resize filter keeps
    // them centred as the window changes size.
    host->installEventFilter(this);
    connect(editor, &MindMapViewModel::aiIsGeneratingChanged, this, &AIStatusOverlay::follow);
    connect(editor, &MindMapViewModel::aiProgressChanged, this, &AIStatusOverlay::follow);
    connect(editor, &MindMapViewModel::aiErrorChanged, this, &AIStatusOverlay::follow);
    follow();
}

bool AIStatusOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_errorLine && event->type() == QEvent::MouseButtonPress) {
        m_editor->setAIError(QString());
        // The press is consumed, so it goes no further than the error line.
        return true;
    }
    if (watched == m_host && event->type() == QEvent::Resize) {
        place(m_banner);
        place(m_errorLine);
    }
    return QObject::eventFilter(watched, event);
}

void AIStatusOverlay::follow()
{
    m_progress->setText(m_editor->aiProgress());
    m_banner->setVisible(m_editor->aiIsGenerating());
    const QString error = m_editor->aiError();
    m_errorLine->setText(ErrorText::bounded(error)); // a text of any length stays one short line
    // Visibility tests for a null text, not an empty one; clearing the error sets a null QString.
    m_errorLine->setVisible(!error.isNull());
    place(m_banner);
    place(m_errorLine);
}

void AIStatusOverlay::place(QWidget *item)
{
    // A hidden widget keeps its old size and place until follow shows it and places it again.
    if (item->isHidden())
        return;
    item->adjustSize();
    // A long message (a service's own words, a map made offline and why) wraps in a column a
    // reader takes in at a glance, over the map, rather than across the side panels.
    const int maxWidth = std::clamp(m_host->width() - 80, 120, readableWidth);
    if (item->width() > maxWidth) {
        if (auto *label = qobject_cast<QLabel *>(item))
            label->setWordWrap(true);
        // heightForWidth returns -1 for a widget without height-for-width; then the height from
        // adjustSize stays.
        item->resize(maxWidth, item->heightForWidth(maxWidth) > 0 ? item->heightForWidth(maxWidth) : item->height());
    }
    const QWidget *central = m_host->centralWidget();
    const int top = (central ? central->geometry().top() : 0) + 40;
    item->move((m_host->width() - item->width()) / 2, top);
    item->raise();
}
