#pragma once

#include "canvas/FloatingPanel.h"

class MindMapViewModel;
class QLabel;
class QLineEdit;
class QToolButton;

// The canvas's find field: searches as the user types, shows which hit of how many is selected
// and steps through the hits; Escape or the close button ends the search.
class SearchBar : public FloatingPanel
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 350;

    explicit SearchBar(MindMapViewModel *viewModel, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QLabel *counter() const { return m_counter; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *closeButton() const { return m_close; }

    // Takes the state shown from the editor (query, hits, position).
    void refresh();
    // Return in the field: the next hit, or a new search when there are none.
    void submit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MindMapViewModel *m_viewModel;
    QLineEdit *m_field;
    QLabel *m_counter;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_close;
};
