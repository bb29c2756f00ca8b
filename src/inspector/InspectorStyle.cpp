/*
 * Creates the side panel's labels, dividers, sections and buttons, each parented to the given
 * widget so that Qt frees it along with that widget. Section is the building block: header is a
 * section with no caption and tip a captioned one, each with extra labels added to its column,
 * while captioned builds its own tighter column. Fonts and the secondary colour come from the
 * shared UiStyle helpers.
 */
#include "inspector/InspectorStyle.h"

#include "widgets/SymbolIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace InspectorStyle {

using namespace UiStyle;

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font(TextRole::subheadline, QFont::DemiBold));
    makeSecondary(label);
    return label;
}

QLabel *headline(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font(TextRole::headline));
    return label;
}

QLabel *secondaryText(const QString &text, TextRole role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font(role));
    label->setWordWrap(true);
    makeSecondary(label);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

Section section(const QString &caption, int spacing, QWidget *parent)
{
    auto *box = new QWidget(parent);
    QVBoxLayout *layout = column(spacing);
    box->setLayout(layout);
    // An empty caption adds no label, so header's section starts directly with its title.
    if (!caption.isEmpty())
        layout->addWidget(InspectorStyle::caption(caption, box));
    // The caller gets both the box, to place in a form, and its layout, to add rows to.
    return { box, layout };
}

QWidget *header(QLabel *title, const QString &subtitle, QWidget *parent)
{
    const Section s = section(QString(), 6, parent);
    // The title is built by the caller and is reparented into the box when it is added here.
    s.layout->addWidget(title);
    s.layout->addWidget(secondaryText(subtitle, TextRole::subheadline, s.box));
    return s.box;
}

QWidget *tip(const QString &text, QWidget *parent)
{
    const Section s = section(QCoreApplication::translate("InspectorStyle", "Tip"), 6, parent);
    s.layout->addWidget(secondaryText(text, TextRole::callout, s.box));
    return s.box;
}

QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = column(4);
    box->setLayout(layout);
    layout->addWidget(secondaryText(caption, TextRole::callout, box));
    // Aligned left so the control keeps its own width instead of stretching across the column.
    layout->addWidget(control, 0, Qt::AlignLeft);
    return box;
}

QPushButton *batchButton(const QString &symbol, const QString &text, const QColor &tint, QWidget *parent)
{
    auto *button = new QPushButton(SymbolIcon::icon(symbol, Qt::white, 14), text, parent);
    const QColor fill = tint.isValid() ? tint : button->palette().color(QPalette::Highlight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The pressed and disabled fills derive from the base: darker(125) divides its value by 1.25
    // and lighter(140) multiplies it by 1.4, so a value of 200 gives 160 when pressed and, capped,
    // 255 when disabled, with the overflow taken from the saturation.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                         " border-radius: 5px; padding: 5px 10px; }"
                                         "QPushButton:pressed { background-color: %2; }"
                                         "QPushButton:disabled { background-color: %3; }")
                              .arg(fill.name(), fill.darker(125).name(), fill.lighter(140).name()));
    return button;
}

} // namespace InspectorStyle
