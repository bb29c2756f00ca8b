#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class ThemeIconCache;

// Draws a system symbol by its stored name (e.g. "checkmark.circle.fill") in one colour: the
// desktop icon theme's symbolic icon when it has one, else a bundled vector drawing.
//
// Painting is safe on any thread. Theme icons are loaded on the application's thread only: there
// they come from a process-wide cache; another thread draws the bundled drawings, unless a
// ThemeIconScope gives it icons prepared beforehand.
namespace SymbolPainter {

// The freedesktop icon name standing in for a symbol name, or empty when there is none.
QString freedesktopName(const QString &symbolName);

// Paints the symbol fitted into box (kept square, centred), tinted with color.
void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color, bool bold = false);

// Whether theme icons are looked up at all; off gives the same pictures on every desktop.
void setThemeIconsEnabled(bool enabled);
bool themeIconsEnabled();

// The theme icons of every symbol at each pixel size, loaded now for painting on other threads.
// Empty when theme icons are off or when called off the application's thread.
std::shared_ptr<ThemeIconCache> prepareThemeIcons(const QList<int> &pixelSizes);

// While it lives, symbols painted on the thread that made it take their theme icons from icons
// (bundled drawings where it has none, or when it is null) and never load any.
class ThemeIconScope
{
public:
    explicit ThemeIconScope(std::shared_ptr<ThemeIconCache> icons);
    ~ThemeIconScope();
    ThemeIconScope(const ThemeIconScope &) = delete;
    ThemeIconScope &operator=(const ThemeIconScope &) = delete;

private:
    std::shared_ptr<ThemeIconCache> m_icons;
    ThemeIconCache *m_previous;
    bool m_previousActive;
};

} // namespace SymbolPainter
