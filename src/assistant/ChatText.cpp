/*
 * Draws a bubble's text from the line breaks that ChatTextLayout computes. For each line in the
 * painted strip, lineLayout shapes just that line with QTextLayout and caches it by content, bold
 * part and alignment width. The ChatTextLayout is built lazily and is dropped, together with the
 * line cache, whenever the font or the bold range changes. The selection is a pair of shown
 * positions, anchor and cursor, set by the mouse, a double click, keys and the context menu, and
 * painted as a format range on each line it covers.
 */
#include "assistant/ChatText.h"

#include "assistant/ChatTextAccessible.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Laid-out lines kept at a time; a bubble taller than the screen repaints only what shows.
constexpr qsizetype keptLineLayouts = 512;

} // namespace

ChatText::ChatText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_bounded(text)
{
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    // This runs for every bubble, but install registers the factory only once.
    ChatTextAccessible::install();
}

ChatText::~ChatText() = default;

void ChatText::setBold(qsizetype start, qsizetype length)
{
    // Both ends go through shownPosition, so the bold range is in shown positions, as layout,
    // painting and isBold use.
    m_boldStart = m_bounded.shownPosition(start);
    m_boldLength = m_bounded.shownPosition(start + length) - m_boldStart;
    // Bold changes advances and can change line spacing, so the breaks and every cached line are
    // rebuilt and the height may change.
    m_layout.reset();
    m_lineLayouts.clear();
    updateGeometry();
    update();
}

const ChatTextLayout &ChatText::layout() const
{
    if (!m_layout) {
        m_layout = std::make_unique<ChatTextLayout>(m_bounded.shown(), font(), m_boldStart, m_boldLength);
        m_lineLayouts.clear();
    }
    return *m_layout;
}

int ChatText::widthWithin(int room) const
{
    qreal widest = 0;
    const auto &lines = layout().linesAt(room);
    for (const ChatTextLayout::Line &line : lines) {
        // A line that ends before the text does, without a line break, wraps.
        if (!line.broken && line.start + line.length < m_bounded.shown().size())
            return room;
        widest = std::max(widest, line.width);
    }
    // With room 200 and a widest line of 87.3, this gives min(200, 88 + 1) = 89.
    return std::min(room, int(std::ceil(widest)) + 1);
}

int ChatText::heightForTextWidth(int width) const
{
    // Three lines at a spacing of 17.5 take ceil(52.5) = 53 pixels. There is always at least one
    // line, so even an empty text takes one line's height.
    return int(std::ceil(layout().lineSpacing() * qreal(layout().linesAt(width).size())));
}

QTextLayout &ChatText::lineLayout(qsizetype index) const
{
    const ChatTextLayout &text = layout();
    const ChatTextLayout::Line &line = text.linesAt(width()).at(std::size_t(index));
    QString shown = text.text().mid(line.start, line.length);
    if (line.broken && !shown.isEmpty())
        shown.chop(shown.endsWith(u"\r\n") ? 2 : 1); // a line break draws nothing
    // Bold is clipped to the drawn part of this line and made line-local. Bold from 5 to 12 on a
    // line starting at 10 with 8 shown characters gives 0 to 2, and boldTo never falls below
    // boldFrom.
    const qsizetype boldFrom = std::max(text.boldStart(), line.start) - line.start;
    const qsizetype boldTo = std::max(boldFrom, std::min(text.boldEnd(), line.start + shown.size()) - line.start);
    const bool rightToLeft = text.isRightToLeft(line.start);
    // A line without bold always keys 0 to 0, and a left-to-right line keys width -1, so alike
    // lines share one entry at any width.
    const LineKey key { shown, boldTo > boldFrom ? boldFrom : 0, boldTo > boldFrom ? boldTo : 0,
        rightToLeft ? width() : -1 };
    if (const auto known = m_lineLayouts.constFind(key); known != m_lineLayouts.cend())
        return **known;
    // When the cache is full it is emptied all at once, and lines are shaped again as they show.
    if (m_lineLayouts.size() >= keptLineLayouts)
        m_lineLayouts.clear();
    auto laidOut = std::make_shared<QTextLayout>(shown, font());
    laidOut->setCacheEnabled(true); // shaped once, drawn as often as it shows
    if (boldTo > boldFrom) {
        QTextLayout::FormatRange bold;
        bold.start = int(boldFrom);
        bold.length = int(boldTo - boldFrom);
        bold.format.setFontWeight(QFont::Bold);
        laidOut->setFormats({ bold });
    }
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // A right-to-left line is laid out in the widget's width, where its start is the right edge.
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
    laidOut->setTextOption(option);
    laidOut->beginLayout();
    QTextLine only = laidOut->createLine();
    // A left-to-right line takes exactly its characters as columns, so it never wraps and needs no
    // width. That is why its key ignores the widget's width.
    if (only.isValid()) {
        if (rightToLeft)
            only.setLineWidth(std::max(1, width()));
        else
            only.setNumColumns(int(shown.size()));
    }
    laidOut->endLayout();
    m_laidOut += shown.size();
    m_lineLayouts.insert(key, laidOut);
    return *laidOut;
}

void ChatText::paintEvent(QPaintEvent *event)
{
    const ChatTextLayout &text = layout();
    const auto &lines = text.linesAt(width());
    const qreal spacing = text.lineSpacing();
    const QRect dirty = event->rect();
    const qsizetype first = std::max<qsizetype>(0, qsizetype(std::floor(dirty.top() / spacing)));
    const qsizetype last = std::min<qsizetype>(qsizetype(lines.size()) - 1, qsizetype(dirty.bottom() / spacing));
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    const qsizetype selStart = std::min(m_anchor, m_cursor);
    const qsizetype selEnd = std::max(m_anchor, m_cursor);
    for (qsizetype i = first; i <= last; ++i) {
        const ChatTextLayout::Line &line = lines.at(std::size_t(i));
        QTextLayout &laidOut = lineLayout(i);
        QList<QTextLayout::FormatRange> selection;
        // The selection is clipped to this line and made line-local, then passed to draw as an
        // extra format over the line's bold.
        const qsizetype from = std::max(selStart, line.start);
        const qsizetype to = std::min(selEnd, line.start + line.length);
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = int(from - line.start);
            range.length = int(to - from);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection.append(range);
        }
        laidOut.draw(&p, QPointF(0, qreal(i) * spacing), selection);
    }
}

qsizetype ChatText::positionAt(const QPoint &point) const
{
    const ChatTextLayout &text = layout();
    const auto &lines = text.linesAt(width());
    // A point above the text counts as its start and a point below the last line as its end, so
    // dragging past either edge selects to that end.
    if (point.y() < 0)
        return 0;
    const qsizetype index = qsizetype(point.y() / text.lineSpacing());
    if (index >= qsizetype(lines.size()))
        return m_bounded.shown().size();
    const ChatTextLayout::Line &line = lines.at(std::size_t(index));
    const QTextLine laidOut = lineLayout(index).lineAt(0);
    if (!laidOut.isValid())
        return line.start;
    // xToCursor gives a position within the line, which adding the line's start makes a shown
    // position.
    return line.start + laidOut.xToCursor(point.x());
}

void ChatText::select(qsizetype start, qsizetype end)
{
    const qsizetype size = m_bounded.shown().size();
    // Both ends are clamped to the shown text. The anchor may come after the cursor, and every
    // reader takes the smaller one as the start.
    m_anchor = std::clamp<qsizetype>(start, 0, size);
    m_cursor = std::clamp<qsizetype>(end, 0, size);
    update();
}

void ChatText::selectAll()
{
    select(0, m_bounded.shown().size());
}

QString ChatText::selectedText() const
{
    return m_bounded.textOf(std::min(m_anchor, m_cursor), std::max(m_anchor, m_cursor));
}

void ChatText::copy() const
{
    // An empty selection leaves the clipboard as it was.
    if (m_anchor != m_cursor)
        QGuiApplication::clipboard()->setText(selectedText());
}

void ChatText::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    // Shift keeps the anchor and moves only the cursor, which extends the current selection.
    if (event->modifiers() & Qt::ShiftModifier)
        m_cursor = at;
    else
        m_anchor = m_cursor = at;
    m_selecting = true;
    update();
}

void ChatText::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting)
        return;
    m_cursor = positionAt(event->position().toPoint());
    update();
}

void ChatText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_selecting = false;
    // As on X11 desktops: what is selected with the mouse can be pasted with the middle button.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_anchor != m_cursor && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ChatText::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The word under the pointer.
    const QString &shown = m_bounded.shown();
    const qsizetype at = std::min(positionAt(event->position().toPoint()), shown.size());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown);
    words.setPosition(at);
    // In "hello world", a double click at 8 is not on a boundary, so the word runs from the
    // previous boundary 6 to the next 11, "world". At 5, which is already a boundary, it selects
    // the space from 5 to 6.
    const qsizetype start = words.isAtBoundary() ? at : words.toPreviousBoundary();
    words.setPosition(at);
    const qsizetype end = words.toNextBoundary();
    if (start >= 0 && end > start)
        select(start, end);
    // Clearing m_selecting keeps a following move from changing the chosen word.
    m_selecting = false;
}

QVariant ChatText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled || query == Qt::ImReadOnly)
        return true;
    return QWidget::inputMethodQuery(query);
}

bool ChatText::event(QEvent *event)
{
    // Copy and Select All go to the text while it has the focus, not to the menus' commands.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override delivers the key to keyPressEvent here instead of firing an
            // application shortcut.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ChatText::keyPressEvent(QKeyEvent *event)
{
    // Only Copy and Select All are handled; every other key is ignored so that the parent gets it.
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else
        event->ignore();
}

void ChatText::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copying = menu.addAction(tr("Copy"), this, &ChatText::copy);
    copying->setShortcut(QKeySequence::Copy);
    copying->setEnabled(m_anchor != m_cursor);
    QAction *all = menu.addAction(tr("Select All"), this, &ChatText::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void ChatText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font changes every advance, so the layout and the cached lines are rebuilt and the
    // size hint is recomputed.
    if (event->type() == QEvent::FontChange) {
        m_layout.reset();
        m_lineLayouts.clear();
        updateGeometry();
    }
}
