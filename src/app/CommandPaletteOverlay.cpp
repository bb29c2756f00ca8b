/*
 * Keeps an overlay over the main window in step with WindowState's palette flag. follow() builds a
 * fresh palette when the flag turns on and removes it when the flag turns off. layoutContent()
 * places it, and a backdrop click clears the flag, which returns through follow() to hide the
 * overlay.
 */
#include "app/CommandPaletteOverlay.h"

#include "app/HostedViews.h"
#include "app/WindowState.h"
#include "editor/MindMapViewModel.h"

CommandPaletteOverlay::CommandPaletteOverlay(MindMapViewModel *editor, WindowState *window, QMainWindow *host)
    : WindowOverlay(host, 0.3)
    , m_editor(editor)
    , m_window(window)
{
    setObjectName(QStringLiteral("commandPaletteOverlay"));
    connect(window, &WindowState::showCommandPaletteChanged, this, &CommandPaletteOverlay::follow);
    connect(this, &WindowOverlay::backdropClicked, window, [window] { window->setShowCommandPalette(false); });
}

void CommandPaletteOverlay::follow()
{
    const bool show = m_window->showCommandPalette();
    // Set before the early return, so canvas scrolling follows the flag even when the overlay's
    // visibility is already right.
    m_editor->blockCanvasScroll = show;
    if (show == !isHidden()) // isHidden: the window itself may not be shown yet
        return;
    if (show) {
        m_palette = HostedViews::makeCommandPalette(m_editor, m_window, this);
        setVisible(true);
        m_palette->show();
        m_palette->setFocus(Qt::PopupFocusReason);
        return;
    }
    hide();
    if (m_palette)
        m_palette->deleteLater();
}

void CommandPaletteOverlay::layoutContent()
{
    if (!m_palette)
        return;
    QSize size = m_palette->sizeHint().expandedTo(m_palette->minimumSize());
    // The width is capped 32 below the overlay's. A 400-wide overlay allows at most 368, which
    // leaves 16 on each side once centred.
    size.setWidth(qMin(size.width(), width() - 32));
    m_palette->resize(size);
    m_palette->move((width() - size.width()) / 2, contentTop() + 80);
}
