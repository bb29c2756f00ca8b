#pragma once

#include <QObject>

class MindMapViewModel;
class QFrame;
class QLabel;
class QMainWindow;

// The AI status at the top of the window's content: a banner with a busy indicator and the
// progress text while the editor generates, and the AI error line, in red, until it is
// clicked. The two sit at the same place, 40 below the top of the content.
class AIStatusOverlay : public QObject
{
    Q_OBJECT

public:
    AIStatusOverlay(MindMapViewModel *editor, QMainWindow *host);

    QFrame *banner() const { return m_banner; }
    QLabel *errorLine() const { return m_errorLine; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void place(QWidget *item);

    MindMapViewModel *m_editor;
    QMainWindow *m_host;
    QFrame *m_banner;
    QLabel *m_progress;
    QLabel *m_errorLine;
};
