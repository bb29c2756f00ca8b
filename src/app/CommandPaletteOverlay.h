#pragma once

#include "app/WindowOverlay.h"

#include <QPointer>

class MindMapViewModel;
class WindowState;

// Shows the command palette over a dimmed window while WindowState::showCommandPalette is
// true: a new palette each time, centred 80 below the top of the content. A click on the
// backdrop closes it; while it shows, the canvas does not scroll.
class CommandPaletteOverlay : public WindowOverlay
{
    Q_OBJECT

public:
    CommandPaletteOverlay(MindMapViewModel *editor, WindowState *window, QMainWindow *host);

    QWidget *palette() const { return m_palette; }

protected:
    void layoutContent() override;

private:
    void follow();

    MindMapViewModel *m_editor;
    WindowState *m_window;
    QPointer<QWidget> m_palette;
};
