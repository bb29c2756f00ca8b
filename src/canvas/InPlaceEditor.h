#pragma once

#include <QLineEdit>

// A one-line field laid over the canvas to edit a topic's title or a region's label in place.
// Return, Tab (when it submits) and losing the focus submit; Escape cancels. It reports exactly one
// outcome, however many of these follow each other (a submit hides the field, which moves the focus).
class InPlaceEditor : public QLineEdit
{
    Q_OBJECT

public:
    InPlaceEditor(const QString &text, bool tabSubmits, QWidget *parent = nullptr);

    bool isFinished() const { return m_finished; }

signals:
    // byTab: the user pressed Tab (to go on with a new child).
    void submitted(const QString &text, bool byTab);
    void cancelled();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void submit(bool byTab);
    void cancel();

    bool m_tabSubmits;
    bool m_finished = false;
    bool m_focusedOnce = false;
};
