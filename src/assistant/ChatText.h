#pragma once

#include <QTextDocument>
#include <QTextEdit>

// The text of a chat bubble: plain text only (a reply holding markup shows its characters),
// selectable and copyable, never editable, wrapping at word boundaries and inside a word too
// long for a line. It has no frame, background or scroll bars of its own, and passes the wheel
// on so the conversation scrolls under it.
class ChatText : public QTextEdit
{
    Q_OBJECT

public:
    explicit ChatText(const QString &text, QWidget *parent = nullptr);

    // Shows the characters from start on, length of them, in bold.
    void setBold(qsizetype start, qsizetype length);

    QString text() const { return m_text; }
    // The width of the longest line when nothing wraps.
    int naturalWidth() const;
    // The height the text takes at this width.
    int heightForTextWidth(int width) const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void syncMeasure();

    QString m_text;
    mutable QTextDocument m_measure; // laid out at the widths asked about, never shown
};
