#include "settings/SettingsStyle.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>

#include <algorithm>

namespace SettingsStyle {

namespace {

// The size in pixels of the desktop's text, which stands for the 13-point body text.
double bodyPixels()
{
    const QFont f = QApplication::font();
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() > 0 ? f.pointSizeF() * 96.0 / 72.0 : 13.0;
}

QFont scaled(QFont f, double size, QFont::Weight weight)
{
    // Never below 10 pixels: smaller text is hard to read on ordinary screens.
    f.setPixelSize(std::max(10, qRound(size * bodyPixels() / 13.0)));
    f.setWeight(weight);
    return f;
}

// Keeps a label's text in the secondary colour: a blend of the text and window colours of its
// surroundings, made again whenever the palette changes (an appearance change included).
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
        if (event->type() == QEvent::PaletteChange && !m_applying)
            apply(static_cast<QLabel *>(watched));
        return false;
    }

private:
    void apply(QLabel *label)
    {
        m_applying = true;
        const QPalette around = label->parentWidget() ? label->parentWidget()->palette() : QApplication::palette();
        const QColor text = around.color(QPalette::WindowText);
        const QColor window = around.color(QPalette::Window);
        const auto blend = [](int a, int b) { return (a * 62 + b * 38) / 100; };
        const QColor secondary(
            blend(text.red(), window.red()), blend(text.green(), window.green()), blend(text.blue(), window.blue()));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, secondary);
        label->setPalette(p);
        m_applying = false;
    }

    bool m_applying = false;
};

} // namespace

QFont fontOfSize(double size, QFont::Weight weight)
{
    return scaled(QApplication::font(), size, weight);
}

QFont monospacedOfSize(double size, QFont::Weight weight)
{
    return scaled(QFontDatabase::systemFont(QFontDatabase::FixedFont), size, weight);
}

QFont caption()
{
    return fontOfSize(10);
}

QFont headline()
{
    return fontOfSize(13, QFont::DemiBold);
}

QFont subheadline(QFont::Weight weight)
{
    return fontOfSize(11, weight);
}

void makeSecondary(QLabel *label)
{
    new SecondaryText(label);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QColor red()
{
    return QColor(225, 50, 45);
}

QColor orange()
{
    return QColor(230, 126, 34);
}

QColor green()
{
    return QColor(40, 167, 69);
}

} // namespace SettingsStyle
