#pragma once

#include <QPlainTextEdit>

class QKeyEvent;

// The front of a note too costly to edit here, shown read-only. A click gives it the focus; its
// text can be selected and copied. Every key typed there stays with it, so none edits the map;
// only the window's keys that leave the map as it is (saving, finding, the palette, Escape,
// the menus' Alt keys...) still reach the window. It takes no input method's text either.
class NoteFront : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NoteFront(QWidget *parent = nullptr);

    void setText(const QString &text);

    // Whether a key typed here goes on to the window: one of the window's keys that change
    // nothing in the map.
    static bool reachesWindow(int qtKey, Qt::KeyboardModifiers modifiers);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};
