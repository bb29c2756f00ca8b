/*
 * Shows the current emoji on a face button, next to a paste field and a clear button. Below them
 * is a grid of default emojis that stays hidden and is built on first opening. Every choice goes
 * through select(), which only forwards it to m_onSelect: a grid cell, typed text or clear. The
 * display follows m_emoji, and only setEmoji changes m_emoji. showEmoji() brings the face, the
 * field, the clear button and the cell highlights in line with it.
 */
#include "inspector/EmojiPicker.h"

#include "inspector/EmojiText.h"
#include "inspector/InspectorStyle.h"
#include "widgets/EmojiFont.h"
#include "widgets/PlainText.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// With eight columns, the 32 default emojis fill four rows.
constexpr int gridColumns = 8;

// The field's width: never under 44, and enough for its placeholder and for an emoji with a
// skin tone with a letter's room to spare, so neither touches the frame, inside the style's
// frame and the field's own text margins.
int fieldWidth(const QLineEdit &field)
{
    const QFontMetrics metrics(field.font());
    // Takes the wider of the placeholder and the sample emoji, then adds the width of one 'n' as
    // spare room.
    const int text = std::max(metrics.horizontalAdvance(field.placeholderText()),
                         metrics.horizontalAdvance(QString::fromUtf8("\U0001F44D\U0001F3FD")))
        + metrics.horizontalAdvance(QLatin1Char('n'));
    // Negative bearings mean glyphs reach past their advance; adding them keeps that ink inside
    // the field.
    const int bearings = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const QMargins margins = field.textMargins();
    constexpr int lineEditMargin = 2; // on each side, inside the frame
    constexpr int cursor = 1;
    QStyleOptionFrame option;
    option.initFrom(&field);
    // The frame width comes from the style, so sizeFromContents adds the frame the style actually
    // draws.
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QSize contents(
        text + bearings + 2 * lineEditMargin + margins.left() + margins.right() + cursor, metrics.height());
    // For example, if the style asks for 38 pixels, the field still gets 44.
    return std::max(44, field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field).width());
}

} // namespace

const QStringList &EmojiPicker::defaultEmojis()
{
    // The position of each emoji here is its grid position, and cell() and showEmoji rely on that
    // same index.
    static const QStringList emojis {
        QStringLiteral("🎯"),
        QStringLiteral("💡"),
        QStringLiteral("⚡"),
        QStringLiteral("🔥"),
        QStringLiteral("✅"),
        QStringLiteral("⭐"),
        QStringLiteral("📌"),
        QStringLiteral("🚀"),
        QStringLiteral("💰"),
        QStringLiteral("🎨"),
        QStringLiteral("📊"),
        QStringLiteral("🔑"),
        QStringLiteral("💎"),
        QStringLiteral("🏆"),
        QStringLiteral("📝"),
        QStringLiteral("🔔"),
        QString::fromUtf8("\u2764\uFE0F"),
        QStringLiteral("👍"),
        QString::fromUtf8("\u26A0\uFE0F"),
        QStringLiteral("❌"),
        QStringLiteral("🔄"),
        QStringLiteral("📁"),
        QStringLiteral("🌍"),
        QStringLiteral("🧩"),
        QString::fromUtf8("\U0001F6E0\uFE0F"),
        QStringLiteral("📱"),
        QStringLiteral("💻"),
        QStringLiteral("🎓"),
        QStringLiteral("🏠"),
        QStringLiteral("🔒"),
        QStringLiteral("📈"),
        QStringLiteral("🤖"),
    };
    return emojis;
}

EmojiPicker::EmojiPicker(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = UiStyle::column(4);
    setLayout(layout);

    m_top = UiStyle::row(12);
    auto *controls = UiStyle::column(4);
    controls->addWidget(InspectorStyle::caption(tr("Emoji"), this));
    auto *pickerRow = UiStyle::row(6);
    m_face = new QToolButton(this);
    m_face->setFixedSize(36, 30);
    m_face->setToolTip(tr("Pick an emoji"));
    m_face->setStyleSheet(
        QStringLiteral("QToolButton { background-color: rgba(128, 128, 128, 26); border: none; border-radius: 6px; }"));
    connect(m_face, &QToolButton::clicked, this, &EmojiPicker::toggleGrid);
    pickerRow->addWidget(m_face);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("paste"));
    m_field->setFont(EmojiFont::ofSize(13));
    // The width is measured after the font and placeholder are set, because fieldWidth measures
    // both.
    m_field->setFixedWidth(fieldWidth(*m_field));
    // textEdited is emitted only for user edits, not for setText in showEmoji, so resyncing the
    // field does not loop back.
    connect(m_field, &QLineEdit::textEdited, this, &EmojiPicker::setTypedEmoji);
    pickerRow->addWidget(m_field);
    m_clear = new QToolButton(this);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(SymbolIcon::icon(QStringLiteral("xmark.circle.fill"), UiStyle::secondaryColor(palette()), 14));
    m_clear->setAccessibleName(tr("Remove Emoji"));
    // Clearing sends no emoji to the callback.
    connect(m_clear, &QToolButton::clicked, this, [this] { select(std::nullopt); });
    pickerRow->addWidget(m_clear);
    pickerRow->addStretch(1);
    controls->addLayout(pickerRow);
    m_top->addLayout(controls);
    layout->addLayout(m_top);

    m_grid = new QFrame(this);
    m_grid->setObjectName(QStringLiteral("emojiGrid"));
    // The grid stays hidden and empty until the first toggle builds its cells.
    m_grid->hide();
    layout->addWidget(m_grid);
    showEmoji();
}

void EmojiPicker::setTrailingWidget(QWidget *widget)
{
    // The trailing widget takes the remaining room in the top row.
    m_top->addWidget(widget, 1);
}

void EmojiPicker::setEmoji(const std::optional<QString> &emoji)
{
    // An unchanged value skips the refresh.
    if (emoji == m_emoji)
        return;
    m_emoji = emoji;
    showEmoji();
}

bool EmojiPicker::isGridShown() const
{
    return !m_grid->isHidden();
}

void EmojiPicker::toggleGrid()
{
    if (isGridShown()) {
        m_grid->hide();
        return;
    }
    // The cells are built only once; after that, m_cells is never empty.
    if (m_cells.isEmpty())
        buildGrid();
    m_grid->show();
}

void EmojiPicker::pick(const QString &emoji)
{
    select(emoji);
    m_grid->hide();
}

void EmojiPicker::setTypedEmoji(const QString &text)
{
    // The field is reset from m_emoji, so typed text that typedEmoji drops disappears from it. The
    // same happens when the callback does not call setEmoji.
    select(EmojiText::typedEmoji(text));
    // The field shows what the creator stored, never more than the rule keeps.
    showEmoji();
}

void EmojiPicker::select(const std::optional<QString> &emoji)
{
    // With no callback set, the choice is dropped.
    if (m_onSelect)
        m_onSelect(emoji);
}

QToolButton *EmojiPicker::cell(const QString &emoji) const
{
    const qsizetype i = defaultEmojis().indexOf(emoji);
    // Null before the grid is built, or for an emoji that is not in the default list.
    return i >= 0 && i < m_cells.size() ? m_cells.at(i) : nullptr;
}

QString EmojiPicker::highlightedEmoji() const
{
    // Empty when there is no emoji or it is not one of the defaults.
    return m_emoji && defaultEmojis().contains(*m_emoji) ? *m_emoji : QString();
}

void EmojiPicker::showEmoji()
{
    // With no emoji, the face shows a plus sign in the plain UI font.
    m_face->setText(m_emoji ? PlainText::actionText(*m_emoji) : QStringLiteral("＋"));
    m_face->setFont(m_emoji ? EmojiFont::ofSize(20) : UiStyle::fontOfSize(16));
    const QString shown = m_emoji.value_or(QString());
    // setText is skipped when the text already matches, so the user's cursor position is not
    // reset.
    if (m_field->text() != shown)
        m_field->setText(shown);
    m_clear->setVisible(m_emoji.has_value());
    // Before the grid is built, m_cells is empty and this loop does nothing.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        styleCell(m_cells.at(i), m_emoji && *m_emoji == defaultEmojis().at(i));
}

void EmojiPicker::buildGrid()
{
    m_grid->setStyleSheet(QStringLiteral("QFrame#emojiGrid { background-color: palette(base);"
                                         " border: 1px solid rgba(128, 128, 128, 51); border-radius: 8px; }"));
    auto *grid = new QGridLayout(m_grid);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const QStringList &emojis = defaultEmojis();
    for (qsizetype i = 0; i < emojis.size(); ++i) {
        auto *cell = new QToolButton(m_grid);
        cell->setText(emojis.at(i));
        cell->setFont(EmojiFont::ofSize(18));
        cell->setFixedSize(30, 30);
        const QString emoji = emojis.at(i);
        connect(cell, &QToolButton::clicked, this, [this, emoji] { pick(emoji); });
        grid->addWidget(cell, int(i / gridColumns), int(i % gridColumns), Qt::AlignCenter);
        m_cells.append(cell);
    }
    // Highlights the current emoji on the newly built cells.
    showEmoji();
}

void EmojiPicker::styleCell(QToolButton *cell, bool highlighted)
{
    // The first call always styles the cell, because its sheet is still empty. After that, the
    // sheet is set again only when the highlight state changes.
    if (!cell->styleSheet().isEmpty() && cell->property("highlighted").toBool() == highlighted)
        return;
    cell->setProperty("highlighted", highlighted);
    cell->setStyleSheet(highlighted
            ? QStringLiteral(
                "QToolButton { background-color: rgba(0, 122, 255, 51); border: none; border-radius: 4px; }")
            : QStringLiteral("QToolButton { background-color: transparent; border: none; border-radius: 4px; }"
                             " QToolButton:hover { background-color: rgba(128, 128, 128, 40); }"));
}
