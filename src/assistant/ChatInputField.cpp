/*
 * A QPlainTextEdit that sizes itself: fitHeight reads the document's height in lines, clamps it to
 * 1 to maxLines and fixes the widget's height to match, running at construction and on text
 * changes, document size changes and resizes. keyPressEvent turns Return into the submitted signal
 * unless Shift or Alt is held.
 */
#include "assistant/ChatInputField.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

ChatInputField::ChatInputField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setPlaceholderText(tr("Ask or generate..."));
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(2);
    viewport()->setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // The vertical policy is Fixed because fitHeight sets the height, not the parent layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &ChatInputField::fitHeight);
    // A width change rewraps the text without changing it; documentSizeChanged catches that case.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &ChatInputField::fitHeight);
    fitHeight();
}

void ChatInputField::setText(const QString &text)
{
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

int ChatInputField::heightForLines(int lines) const
{
    const QMargins m = contentsMargins();
    // Lines times line spacing, plus the document margin above and below, the contents margins and
    // 2 px; e.g. 4 lines at 16 px spacing with no contents margins give 64 + 4 + 2 = 70.
    return lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + m.top() + m.bottom() + 2;
}

QSize ChatInputField::sizeHint() const
{
    return QSize(200, heightForLines(m_shownLines));
}

QSize ChatInputField::minimumSizeHint() const
{
    return QSize(40, heightForLines(1));
}

void ChatInputField::fitHeight()
{
    // A plain-text document's layout measures its height in lines, as wrapped at the width.
    int lines = int(std::ceil(document()->documentLayout()->documentSize().height()));
    lines = std::clamp(lines, 1, maxLines);
    // setFixedHeight resizes the widget, which calls fitHeight again; this check ends that second
    // call.
    if (lines == m_shownLines && height() == heightForLines(lines))
        return;
    m_shownLines = lines;
    setFixedHeight(heightForLines(lines));
    updateGeometry();
}

void ChatInputField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void ChatInputField::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return or Enter alone submits; the text is left in the field.
    if (isReturn && !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        emit submitted();
        return;
    }
    if (isReturn) {
        // The newline is inserted here instead of passing the modified key to the base class.
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
