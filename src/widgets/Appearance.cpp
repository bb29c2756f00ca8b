/*
 * Switches the whole application between the desktop's own look and a forced light or dark Fusion
 * look. The desktop's style name and palette are captured once, the first time apply runs and
 * before it changes anything, so system mode can bring them back later. Light uses Fusion's
 * standard palette; dark uses a fixed palette set role by role. applyStored reads the setting
 * string, maps it through modeFor and applies the result.
 */
#include "widgets/Appearance.h"

#include "model/SettingsStore.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

struct DesktopLook
{
    QString styleName;
    QPalette palette;
};

const DesktopLook &desktopLook()
{
    // Filled on the first call and never again. apply calls this before setting anything, so the
    // values captured are the ones in effect before the first apply.
    static const DesktopLook look { QApplication::style()->name(), QApplication::palette() };
    return look;
}

QPalette lightPalette()
{
    // A temporary Fusion style supplies its standard palette; the unique_ptr deletes the style on
    // return, after the palette has been copied out.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette darkPalette()
{
    // Starts from a default QPalette, and only the roles set below replace its colours.
    QPalette p;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(235, 235, 235);
    const QColor disabledText(130, 130, 130);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(58, 58, 62));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 90, 90));
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(66, 66, 70));
    p.setColor(QPalette::Mid, QColor(36, 36, 38));
    p.setColor(QPalette::Dark, QColor(22, 22, 24));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(10, 132, 255));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(100, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 130, 255));
    // The disabled text roles get a dimmer grey, so disabled controls look different from enabled
    // ones on the dark background.
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

} // namespace

namespace Appearance {

Mode modeFor(const QString &stored)
{
    // Matching is exact: "Dark" or " dark" fall through to system.
    if (stored == QLatin1StringView("light"))
        return Mode::light;
    if (stored == QLatin1StringView("dark"))
        return Mode::dark;
    return Mode::system;
}

void apply(Mode mode)
{
    const DesktopLook &desktop = desktopLook();
    switch (mode) {
    case Mode::system:
        QApplication::setStyle(desktop.styleName);
        QApplication::setPalette(desktop.palette);
        break;
    case Mode::light:
        // Light and dark both set the Fusion style before its palette.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(lightPalette());
        break;
    case Mode::dark:
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
        break;
    }
}

void applyStored(const SettingsStore &settings)
{
    // A missing setting defaults to "system".
    apply(modeFor(settings.value(QStringLiteral("appearance"), QStringLiteral("system")).toString()));
}

} // namespace Appearance
