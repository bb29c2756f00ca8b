#pragma once

#include "assistant/BoundedChatText.h"

#include <QHash>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

// The text of a chat bubble: plain text only (a reply holding markup shows its characters),
// selectable and copyable, never editable, wrapping at word boundaries and inside a word too
// long for a line. It lays out a bounded form of the text (BoundedChatText), and copying a
// selection gives the text it shows, as it is. It has no frame, background or scroll bars of its
// own, and passes the wheel on so the conversation scrolls under it.
class ChatText : public QTextEdit
{
    Q_OBJECT

public:
    explicit ChatText(const QString &text, QWidget *parent = nullptr);

    // Shows the characters of the text from start on, length of them, in bold.
    void setBold(qsizetype start, qsizetype length);

    QString text() const { return m_bounded.text(); }
    const BoundedChatText &bounded() const { return m_bounded; }
    // The width of the longest line when nothing wraps, or room when that is more.
    int widthWithin(int room) const;
    // The height the text takes at this width.
    int heightForTextWidth(int width) const;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void syncMeasure();
    void layOutMeasure(int width) const;

    BoundedChatText m_bounded;
    mutable QTextDocument m_measure; // laid out at one width at a time, never shown
    mutable int m_measuredWidth = 0; // what m_measure is laid out at; 0 for nothing
    mutable QHash<int, int> m_heights; // by text width
    mutable QHash<int, int> m_widths; // the width within each room asked about
};
