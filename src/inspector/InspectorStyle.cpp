#include "inspector/InspectorStyle.h"

#include "canvas/SymbolIcon.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace InspectorStyle {

namespace {

// The size in pixels that the desktop's text has, standing for the 13-point body text.
double bodyPixels()
{
    const QFont f = QApplication::font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() > 0 ? f.pointSizeF() * 96.0 / 72.0 : 13.0;
}

double roleSize(TextRole role)
{
    switch (role) {
    case TextRole::headline:
    case TextRole::body:
        return 13;
    case TextRole::subheadline:
        return 11;
    case TextRole::callout:
        return 12;
    case TextRole::caption2:
        return 10;
    }
    return 13;
}

} // namespace

QFont fontOfSize(double size, QFont::Weight weight)
{
    QFont f = QApplication::font();
    // Never below 10 pixels: smaller text is hard to read on ordinary screens.
    f.setPixelSize(std::max(10, qRound(size * bodyPixels() / 13.0)));
    f.setWeight(weight);
    return f;
}

QFont emojiFont(double size)
{
    QFont f = fontOfSize(size);
    f.setFamilies({ QStringLiteral("Noto Color Emoji"), QStringLiteral("Twemoji"), QStringLiteral("EmojiOne Color"),
        QApplication::font().family() });
    return f;
}

QFont font(TextRole role, QFont::Weight weight)
{
    if (role == TextRole::headline && weight == QFont::Normal)
        weight = QFont::DemiBold;
    return fontOfSize(roleSize(role), weight);
}

QColor secondaryColor(const QWidget *widget)
{
    QColor c = (widget ? widget->palette() : QApplication::palette()).color(QPalette::WindowText);
    c.setAlphaF(0.6f);
    return c;
}

void makeSecondary(QLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, secondaryColor(label));
    label->setPalette(p);
}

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

QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = column(4);
    box->setLayout(layout);
    layout->addWidget(secondaryText(caption, TextRole::callout, box));
    layout->addWidget(control, 0, Qt::AlignLeft);
    return box;
}

QVBoxLayout *column(int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QPushButton *batchButton(const QString &symbol, const QString &text, const QColor &tint, QWidget *parent)
{
    auto *button = new QPushButton(SymbolIcon::icon(symbol, Qt::white, 14), text, parent);
    const QColor fill = tint.isValid() ? tint : button->palette().color(QPalette::Highlight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                         " border-radius: 5px; padding: 5px 10px; }"
                                         "QPushButton:pressed { background-color: %2; }"
                                         "QPushButton:disabled { background-color: %3; }")
                              .arg(fill.name(), fill.darker(125).name(), fill.lighter(140).name()));
    return button;
}

} // namespace InspectorStyle
