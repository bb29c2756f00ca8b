#pragma once

#include "canvas/FloatingPanel.h"

#include "model/Node.h"

class MindMapViewModel;
class QFont;
class QLabel;
class QToolButton;

// A floating card summing up one topic (badge, title, notes, children and depth) without opening
// the inspector. Every text is shown as plain text.
class NodeQuickLook : public FloatingPanel
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 320;
    static constexpr int maxNoteLines = 8;

    NodeQuickLook(const Node &node, MindMapViewModel *viewModel, QWidget *parent = nullptr);

    // Shows another topic (or the same one after an edit).
    void setNode(const Node &node);

    QLabel *titleLabel() const { return m_title; }
    QLabel *notesLabel() const { return m_notes; }
    QLabel *childrenLabel() const { return m_children; }
    QLabel *depthLabel() const { return m_depth; }
    QLabel *badgeLabel() const { return m_badge; }
    QToolButton *closeButton() const { return m_close; }

    // Notes as the card shows them in font and width: at most maxNoteLines lines, as written or
    // wrapped, the last one ending in "…" when the notes go on.
    static QString shownNotes(const QString &notes, const QFont &font, int width);

private:
    // The width the notes are laid out in: the widest card's less its margins.
    int notesWidth() const;

    MindMapViewModel *m_viewModel;
    QLabel *m_badge;
    QLabel *m_title;
    QWidget *m_notesDivider;
    QLabel *m_notes;
    QLabel *m_children;
    QLabel *m_depth;
    QToolButton *m_close;
};
