#pragma once

#include <QToolBar>

class MindMapViewModel;
class WindowState;

// The main window's toolbar: sidebar switch, AI Generate, AI Chat, New Topic, New Branch,
// Delete and the inspector switch. Its buttons act on the editor and the window state
// directly (only "AI Chat" posts a command), also during presentation.
class MainToolbar : public QToolBar
{
    Q_OBJECT

public:
    MainToolbar(MindMapViewModel *editor, WindowState *window, QWidget *parent = nullptr);

    // The toolbar's "New Topic": a free topic at (400 + k, 300 + k), then k grows by 40.
    void addTopic();

private:
    QAction *addButton(const QString &label, const QString &symbol);
    void updateDeleteEnabled();

    MindMapViewModel *m_editor;
    WindowState *m_window;
    QAction *m_delete = nullptr;
};
