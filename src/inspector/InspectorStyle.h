#pragma once

#include "widgets/UiStyle.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the forms of the side panel add to the shared look: captions, dividers, captioned
// controls and the full-width batch buttons.
namespace InspectorStyle {

using UiStyle::TextRole;

// Inner margin of the panel's scroll area.
constexpr int contentMargin = 12;

// A section caption: subheadline, semibold, secondary colour.
QLabel *caption(const QString &text, QWidget *parent = nullptr);
QLabel *headline(const QString &text, QWidget *parent = nullptr);
// Secondary text of the given role, wrapped when it does not fit.
QLabel *secondaryText(const QString &text, TextRole role, QWidget *parent = nullptr);

QFrame *divider(QWidget *parent = nullptr);

// A section of a form: a box holding a column that starts with the section's caption (no
// caption when it is empty).
struct Section
{
    QWidget *box;
    QVBoxLayout *layout;
};
Section section(const QString &caption, int spacing, QWidget *parent);

// A form's header: its title over a secondary subtitle.
QWidget *header(QLabel *title, const QString &subtitle, QWidget *parent);
// The "Tip" section at the foot of a form.
QWidget *tip(const QString &text, QWidget *parent);

// A control under a small secondary caption (the colour columns "Fill", "Border", "Text").
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent = nullptr);

// A full-width button of an icon and a text on a filled background (the default accent colour
// when tint is invalid).
QPushButton *batchButton(
    const QString &symbol, const QString &text, const QColor &tint = QColor(), QWidget *parent = nullptr);

} // namespace InspectorStyle
