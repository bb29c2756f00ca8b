#include "assistant/ChatText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextOption>
#include <QWheelEvent>

#include <cmath>

namespace {

void setUp(QTextDocument &document, const QFont &font)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

} // namespace

ChatText::ChatText(const QString &text, QWidget *parent)
    : QTextEdit(parent)
    , m_text(text)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    document()->setDocumentMargin(0);
    setPlainText(text);
    setUp(m_measure, font());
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
}

void ChatText::syncMeasure()
{
    setUp(m_measure, font());
    document()->setDocumentMargin(0);
}

int ChatText::naturalWidth() const
{
    m_measure.setTextWidth(-1);
    return int(std::ceil(m_measure.idealWidth())) + 1;
}

int ChatText::heightForTextWidth(int width) const
{
    m_measure.setTextWidth(width);
    return int(std::ceil(m_measure.size().height()));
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
