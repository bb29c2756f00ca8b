/*
 * Builds fonts, secondary text colours, cards, shadows, hairlines and bare layouts from the
 * application's font and palette. Sizes are given against a 13-point body, and scaled turns them
 * into pixels relative to the desktop's body text, so they follow the desktop's font size.
 * makeSecondary hangs a SecondaryText on a label; it refreshes the faded colour on each palette
 * change until the label gets a colour from elsewhere.
 */
#include "widgets/UiStyle.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace UiStyle {

namespace {

// The size in pixels of the desktop's text, which stands for the 13-point body text.
double bodyPixels()
{
    // A pixel size is used as it is; otherwise points are converted at 96 pixels per inch (12
    // points gives 16 pixels), with 13 pixels when neither is set.
    const QFont f = QApplication::font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() > 0 ? f.pointSizeF() * 96.0 / 72.0 : 13.0;
}

// Example: size 10 with 16-pixel body text gives round(12.3) = 12 pixels; with 11-pixel body text
// it gives 8, raised to 10.
QFont scaled(QFont f, double size, QFont::Weight weight)
{
    // Never below 10 pixels: smaller text is hard to read on ordinary screens.
    f.setPixelSize(std::max(10, qRound(size * bodyPixels() / 13.0)));
    f.setWeight(weight);
    return f;
}

double roleSize(TextRole role)
{
    switch (role) {
    case TextRole::headline:
    case TextRole::body:
        return 13;
    case TextRole::callout:
        return 12;
    case TextRole::subheadline:
        return 11;
    case TextRole::caption:
    case TextRole::caption2:
        return 10;
    }
    // Reached only by a value outside the listed roles.
    return 13;
}

// Keeps a label's text in the secondary colour of its surroundings, made again whenever the
// palette changes, until someone gives the label a colour of their own.
class SecondaryText : public QObject
{
public:
    explicit SecondaryText(QLabel *label)
        : QObject(label)
    {
        label->installEventFilter(this);
        apply(label);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_applying skips the palette change that apply's own setTextColor causes; handling it
        // would re-enter apply.
        if (event->type() != QEvent::PaletteChange || m_applying)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        // A colour other than the one last applied was set from elsewhere, so the filter detaches
        // and stops overriding it.
        if (label->palette().color(QPalette::WindowText) != m_applied) {
            label->removeEventFilter(this); // a colour of its own: an error, a note
            // deleteLater, since the object is inside its own eventFilter call.
            deleteLater();
            return false;
        }
        apply(label);
        return false;
    }

private:
    void apply(QLabel *label)
    {
        m_applying = true;
        // The parent's palette, or the application's while the label has no parent.
        const QWidget *around = label->parentWidget();
        m_applied = secondaryColor(around ? around->palette() : QApplication::palette());
        setTextColor(label, m_applied);
        m_applying = false;
    }

    QColor m_applied;
    bool m_applying = false;
};

} // namespace

QFont font(TextRole role, QFont::Weight weight)
{
    // Only a Normal headline becomes DemiBold; other weights are kept.
    if (role == TextRole::headline && weight == QFont::Normal)
        weight = QFont::DemiBold;
    return fontOfSize(roleSize(role), weight);
}

QFont fontOfSize(double size, QFont::Weight weight)
{
    return scaled(QApplication::font(), size, weight);
}

QFont monospacedOfSize(double size, QFont::Weight weight)
{
    // The fixed-width font is scaled against the body text's size, not its own.
    return scaled(QFontDatabase::systemFont(QFontDatabase::FixedFont), size, weight);
}

QColor secondaryColor(const QPalette &palette)
{
    QColor c = palette.color(QPalette::WindowText);
    c.setAlphaF(0.6f);
    return c;
}

void makeSecondary(QLabel *label)
{
    // The label is the QObject parent, so the helper is deleted with it.
    new SecondaryText(label);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

void makeCard(QWidget *card, int cornerRadius, double shadowBlur, int shadowAlpha)
{
    // The style sheet's selector names the card by objectName, so the rule reaches the card and
    // not its children. For the name "card" and radius 12 it reads "#card { background:
    // palette(window); border-radius: 12px; }".
    Q_ASSERT(!card->objectName().isEmpty());
    card->setStyleSheet(QStringLiteral("#%1 { background: palette(window); border-radius: %2px; }")
                            .arg(card->objectName())
                            .arg(cornerRadius));
    addShadow(card, shadowBlur, shadowAlpha);
}

void addShadow(QWidget *widget, double blur, int alpha, QPointF offset)
{
    // The effect is parented to the widget, which holds one graphics effect, so this replaces any
    // earlier one.
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(blur);
    shadow->setOffset(offset);
    shadow->setColor(QColor(0, 0, 0, alpha));
    widget->setGraphicsEffect(shadow);
}

QFrame *hairline(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QVBoxLayout *column(int spacing)
{
    auto *layout = new QVBoxLayout;
    // With no margins, a nested layout adds no room around its items.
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

} // namespace UiStyle
