#include "assistant/ChatText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>
#include <QWheelEvent>

#include <cmath>

namespace {

// Breaking a line inside a word costs Qt a pass over the rest of the word, line after line, so a
// word of many thousand characters (a reply of one endless token) would take seconds to lay out.
// A text holding such a word wraps anywhere instead, in one pass; any other wraps between words.
QTextOption::WrapMode wrapModeFor(const QString &text)
{
    constexpr qsizetype longestWord = 1000;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longestWord)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void setUp(QTextDocument &document, const QFont &font, QTextOption::WrapMode wrap)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap);
    document.setDefaultTextOption(option);
}

} // namespace

ChatText::ChatText(const QString &text, QWidget *parent)
    : QTextEdit(parent)
    , m_text(text)
    , m_wrap(wrapModeFor(text))
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(m_wrap);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    document()->setDocumentMargin(0);
    setPlainText(text);
    setUp(m_measure, font(), m_wrap);
    m_measure.setPlainText(text);
}

void ChatText::setBold(qsizetype start, qsizetype length)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (QTextDocument *doc : { document(), &m_measure }) {
        QTextCursor cursor(doc);
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    m_naturalWidth = -1;
    m_heights.clear();
}

void ChatText::syncMeasure()
{
    setUp(m_measure, font(), m_wrap);
    document()->setDocumentMargin(0);
    m_naturalWidth = -1;
    m_heights.clear();
}

// Both are kept: each change of the width lays the whole text out again, and the layouts ask for
// the same few widths over and over.
int ChatText::naturalWidth() const
{
    if (m_naturalWidth < 0) {
        m_measure.setTextWidth(-1);
        m_naturalWidth = int(std::ceil(m_measure.idealWidth())) + 1;
    }
    return m_naturalWidth;
}

int ChatText::heightForTextWidth(int width) const
{
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    m_measure.setTextWidth(width);
    const int height = int(std::ceil(m_measure.size().height()));
    m_heights.insert(width, height);
    return height;
}

void ChatText::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void ChatText::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        syncMeasure();
}
