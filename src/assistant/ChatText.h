#pragma once

#include "assistant/BoundedChatText.h"
#include "assistant/ChatTextLayout.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QTextLayout;

// The text of a chat bubble: plain text only (a reply holding markup shows its characters),
// selectable and copyable, never editable, wrapping at word boundaries and inside a word too
// long for a line. Its lines are found without laying the text out (ChatTextLayout), and only
// the lines that show are laid out and drawn, so a long reply, of any characters, costs what
// the screen shows. Only a text far longer than a reply can be is cut (BoundedChatText); copying
// a selection gives the text it shows, as it is. It has no frame or background of its own and
// passes the wheel on so the conversation scrolls under it. A paragraph whose first strong
// character goes right to left (Arabic, Hebrew) goes right to left and keeps to the right edge.
// Screen readers read it as static text, the text it shows.
class ChatText : public QWidget
{
    Q_OBJECT

public:
    explicit ChatText(const QString &text, QWidget *parent = nullptr);
    ~ChatText() override;

    // Shows the characters of the text from start on, length of them, in bold.
    void setBold(qsizetype start, qsizetype length);

    QString text() const { return m_bounded.text(); }
    const BoundedChatText &bounded() const { return m_bounded; }
    // What shows: the bounded form of the text.
    const QString &toPlainText() const { return m_bounded.shown(); }
    // The width of the longest line when nothing wraps, or room when that is more.
    int widthWithin(int room) const;
    // The height the text takes at this width.
    int heightForTextWidth(int width) const;

    // The selection, in shown positions.
    void select(qsizetype start, qsizetype end);
    void selectAll();
    QString selectedText() const;
    // Puts the text of the selection on the clipboard.
    void copy() const;

    // Whether the character at this shown position shows in bold.
    bool isBold(qsizetype position) const { return position >= m_boldStart && position < m_boldStart + m_boldLength; }
    // How many characters have been laid out to be drawn or hit, all told.
    qsizetype laidOutLength() const { return m_laidOut; }

    // Keys pressed here are the text's (copying, selecting), never the canvas's: the text answers
    // as a read-only text field.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    const ChatTextLayout &layout() const;
    // The line at index of the lines at the widget's width, laid out.
    QTextLayout &lineLayout(qsizetype index) const;
    qsizetype positionAt(const QPoint &point) const;

    BoundedChatText m_bounded;
    qsizetype m_boldStart = 0;
    qsizetype m_boldLength = 0;
    mutable std::unique_ptr<ChatTextLayout> m_layout; // for the current font
    // What a laid-out line depends on: its characters, bold part and, for a right-to-left one,
    // the width it is aligned in.
    struct LineKey
    {
        QString shown;
        qsizetype boldFrom = 0;
        qsizetype boldTo = 0;
        int rightToLeftWidth = -1; // -1 for a left-to-right line
        bool operator==(const LineKey &) const = default;
        friend size_t qHash(const LineKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.shown, key.boldFrom, key.boldTo, key.rightToLeftWidth);
        }
    };
    // Laid-out lines by what they depend on: lines alike are laid out once.
    mutable QHash<LineKey, std::shared_ptr<QTextLayout>> m_lineLayouts;
    mutable qsizetype m_laidOut = 0;
    qsizetype m_anchor = 0;
    qsizetype m_cursor = 0;
    bool m_selecting = false;
};
