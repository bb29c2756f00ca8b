#pragma once

#include "app/WindowOverlay.h"

class QFrame;
class QLabel;
class WindowState;

// The "Exporting…" card: while WindowState::isExporting is true, a busy indicator and the
// export's progress text on a card in the middle of a dimmed window, which takes every click.
class ExportProgressOverlay : public WindowOverlay
{
    Q_OBJECT

public:
    ExportProgressOverlay(WindowState *window, QMainWindow *host);

    QString text() const;

protected:
    void layoutContent() override;

private:
    WindowState *m_window;
    QFrame *m_card;
    QLabel *m_text;
};
