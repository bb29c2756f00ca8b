#pragma once

class MindMapViewModel;
class QWidget;

// Builds the AI chat panel that the sidebar's "AI Chat" tab shows, for the given editor state.
QWidget *makeAIChatPanel(MindMapViewModel &editor, QWidget *parent);
