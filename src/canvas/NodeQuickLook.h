#pragma once

#include "canvas/FloatingPanel.h"

#include "model/Node.h"

#include <QFont>

class MindMapViewModel;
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
    // wrapped, the last one ending in "…" when the notes go on. laidOut, when given, receives how
    // many code units of the notes were laid out for it.
    static QString shownNotes(const QString &notes, const QFont &font, int width, qsizetype *laidOut = nullptr);

    // How many code units of the notes the card laid out when it last showed a topic: none when
    // the notes, font and width were those it already showed.
    qsizetype notesLaidOut() const { return m_notesLaidOut; }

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
    // What the notes label shows the lines of, so that a map change leaves them as they are.
    QString m_shownNotes;
    QFont m_shownFont;
    int m_shownWidth = -1;
    qsizetype m_notesLaidOut = 0;
};
