#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPalette;
class QVBoxLayout;
class QWidget;

// The look every form and window of Corvanta shares: text styles scaled to the desktop's own
// text size, the secondary text colour, text colours of labels, thin dividers and margin-less
// layouts. Each layer keeps its own particular helpers beside these.
namespace UiStyle {

// The named text styles, at the sizes a desktop form uses for them (13 is body text).
enum class TextRole {
    headline, // 13, semibold
    body, // 13
    callout, // 12
    subheadline, // 11
    caption, // 10
    caption2 // 10
};

// The font of a text style; the headline is semibold unless another weight is given.
QFont font(TextRole role, QFont::Weight weight = QFont::Normal);
// The application's font at a size given for 13-point body text, scaled to the desktop's text
// size, never below 10 pixels.
QFont fontOfSize(double size, QFont::Weight weight = QFont::Normal);
// The desktop's fixed-width font, scaled the same way.
QFont monospacedOfSize(double size, QFont::Weight weight = QFont::Normal);

// The colour of secondary text (captions, hints) on a palette.
QColor secondaryColor(const QPalette &palette);
// Draws the label's text in the secondary colour of its surroundings, following palette
// changes (an appearance change included).
void makeSecondary(QLabel *label);
// Draws the label's text in a fixed colour (notes, errors).
void setTextColor(QLabel *label, const QColor &color);

// Gives a widget (which must have an object name) the look of a card floating over the window:
// the window's colour with rounded corners, and a soft shadow around it.
void makeCard(QWidget *card, int cornerRadius, double shadowBlur, int shadowAlpha);
// A soft black shadow behind a widget.
void addShadow(QWidget *widget, double blur, int alpha, QPointF offset = QPointF());

// A one-pixel horizontal line in the palette's divider colour.
QFrame *hairline(QWidget *parent = nullptr);

// Layouts without margins, as forms nest them.
QVBoxLayout *column(int spacing);
QHBoxLayout *row(int spacing);

} // namespace UiStyle
