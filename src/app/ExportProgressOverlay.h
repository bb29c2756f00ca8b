#pragma once

#include "app/WindowOverlay.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class WindowState;

// The "Exporting…" card: while WindowState::isExporting is true, a progress bar (busy while
// the progress is unknown), the export's text in italics and, for an export that can stop,
// "Cancel", on a card in the middle of a dimmed window, which takes every other click.
class ExportProgressOverlay : public WindowOverlay
{
    Q_OBJECT

public:
    ExportProgressOverlay(WindowState *window, QMainWindow *host);

    QString text() const;
    QProgressBar *progressBar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void layoutContent() override;

private:
    void follow();

    WindowState *m_window;
    QFrame *m_card;
    QProgressBar *m_bar;
    QLabel *m_text;
    QPushButton *m_cancel;
};
