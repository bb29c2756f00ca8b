#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look shared by every form of the side panel: text roles, captions, dividers, the
// full-width batch buttons. Sizes are those of the desktop's font, scaled like the system text
// styles they stand for.
namespace InspectorStyle {

enum class TextRole {
    headline, // panel titles, semibold
    subheadline, // captions and subtitles
    callout, // values beside sliders, notes, tips
    body,
    caption2 // the smallest hints
};

// Inner margin of the panel's scroll area.
constexpr int contentMargin = 12;

QFont font(TextRole role, QFont::Weight weight = QFont::Normal);
// A font of the given size in points as the Parts give them (1 point = 1 pixel at 1x).
QFont fontOfSize(double size, QFont::Weight weight = QFont::Normal);

// A font for emoji: the desktop's colour emoji font first, so symbols that also exist as plain
// text (a heart, a warning sign) show as emoji; other characters fall back to the usual font.
QFont emojiFont(double size);

// The colour of secondary text on the given widget's palette.
QColor secondaryColor(const QWidget *widget = nullptr);
void makeSecondary(QLabel *label);

// A section caption: subheadline, semibold, secondary colour.
QLabel *caption(const QString &text, QWidget *parent = nullptr);
QLabel *headline(const QString &text, QWidget *parent = nullptr);
// Secondary text of the given role, wrapped when it does not fit.
QLabel *secondaryText(const QString &text, TextRole role, QWidget *parent = nullptr);

QFrame *divider(QWidget *parent = nullptr);

// A control under a small secondary caption (the colour columns "Fill", "Border", "Text").
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent = nullptr);

// Layouts without margins, as the forms nest them.
QVBoxLayout *column(int spacing);
QHBoxLayout *row(int spacing);

// A full-width button of an icon and a text on a filled background (the default accent colour
// when tint is invalid).
QPushButton *batchButton(
    const QString &symbol, const QString &text, const QColor &tint = QColor(), QWidget *parent = nullptr);

} // namespace InspectorStyle
