#include "assistant/ChatText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>
#include <QWheelEvent>

#include <cmath>

namespace {

// Lines break between words, and inside a word too long for a line.
constexpr QTextOption::WrapMode wrapMode = QTextOption::WrapAtWordBoundaryOrAnywhere;

void setUp(QTextDocument &document, const QFont &font)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrapMode);
    document.setDefaultTextOption(option);
}

} // namespace

ChatText::ChatText(const QString &text, QWidget *parent)
    : QTextEdit(parent)
    , m_bounded(text)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(wrapMode);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    document()->setDocumentMargin(0);
    setPlainText(m_bounded.shown());
    setUp(m_measure, font());
    m_measure.setPlainText(m_bounded.shown());
}

void ChatText::setBold(qsizetype start, qsizetype length)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const int from = int(m_bounded.shownPosition(start));
    const int to = int(m_bounded.shownPosition(start + length));
    for (QTextDocument *doc : { document(), &m_measure }) {
        QTextCursor cursor(doc);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    m_measuredWidth = 0;
    m_heights.clear();
    m_widths.clear();
}

void ChatText::syncMeasure()
{
    setUp(m_measure, font());
    document()->setDocumentMargin(0);
    m_measuredWidth = 0;
    m_heights.clear();
    m_widths.clear();
}

void ChatText::layOutMeasure(int width) const
{
    if (m_measuredWidth == width)
        return;
    m_measure.setTextWidth(width);
    (void)m_measure.size(); // the layout, finished
    m_measuredWidth = width;
}

// Both are kept: each change of the width lays the whole text out again, and the layouts ask for
// the same few widths over and over. The natural width is read from the layout at the room
// there is, which the height then needs too, instead of from a layout of its own without
// wrapping: a text that wraps there is at least as wide as the room.
int ChatText::widthWithin(int room) const
{
    if (const auto known = m_widths.constFind(room); known != m_widths.cend())
        return *known;
    layOutMeasure(room);
    qreal widest = 0;
    bool wraps = false;
    for (QTextBlock block = m_measure.begin(); block.isValid() && !wraps; block = block.next()) {
        const QTextLayout *lines = block.layout();
        wraps = lines->lineCount() > 1;
        if (lines->lineCount() == 1)
            widest = std::max(widest, lines->lineAt(0).naturalTextWidth());
    }
    const int width = wraps ? room : std::min(room, int(std::ceil(widest)) + 1);
    m_widths.insert(room, width);
    if (width == room)
        m_heights.insert(room, int(std::ceil(m_measure.size().height())));
    return width;
}

int ChatText::heightForTextWidth(int width) const
{
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    layOutMeasure(width);
    const int height = int(std::ceil(m_measure.size().height()));
    m_heights.insert(width, height);
    return height;
}

void ChatText::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

QMimeData *ChatText::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(m_bounded.textOf(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void ChatText::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        syncMeasure();
}
