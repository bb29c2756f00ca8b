#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

// Sets or removes a topic's emoji: a button that opens a grid of common emoji, a narrow field
// into which any emoji can be typed or pasted, and a clear button. It knows nothing of topics:
// the creator passes the current emoji in and is told every choice through onSelect.
class EmojiPicker : public QWidget
{
    Q_OBJECT

public:
    using OnSelect = std::function<void(const std::optional<QString> &emoji)>;

    explicit EmojiPicker(QWidget *parent = nullptr);

    // The 32 emoji of the grid, row by row, eight to a row.
    static const QStringList &defaultEmojis();

    void setOnSelect(OnSelect onSelect) { m_onSelect = std::move(onSelect); }
    // The current emoji as the creator holds it; the field and the button show it.
    void setEmoji(const std::optional<QString> &emoji);
    std::optional<QString> emoji() const { return m_emoji; }

    // A widget laid out to the right of the picker's controls, above the grid, so the open grid
    // can take the whole width.
    void setTrailingWidget(QWidget *widget);

    void toggleGrid();
    void pick(const QString &emoji);
    void setTypedEmoji(const QString &text);
    bool isGridShown() const;

    QToolButton *faceButton() const { return m_face; }
    QLineEdit *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QWidget *grid() const { return m_grid; }
    // The grid cell of an emoji, or null.
    QToolButton *cell(const QString &emoji) const;
    // The emoji whose cell is highlighted, or an empty text.
    QString highlightedEmoji() const;

private:
    void select(const std::optional<QString> &emoji);
    void showEmoji();
    void buildGrid();
    void styleCell(QToolButton *cell, bool highlighted);

    OnSelect m_onSelect;
    std::optional<QString> m_emoji;
    QHBoxLayout *m_top;
    QToolButton *m_face;
    QLineEdit *m_field;
    QToolButton *m_clear;
    QWidget *m_grid;
    QList<QToolButton *> m_cells;
};
