/*
 * Loads icons with QIcon::fromTheme into a map keyed by name and pixels. Tinted copies are made by
 * filling with SourceIn composition and stored in a second map keyed also by colour. Every public
 * call holds m_mutex while it touches either map.
 */
#include "draw/ThemeIconCache.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>

namespace {

// When the tinted map reaches this size it is cleared entirely, not trimmed.
constexpr qsizetype kMaxTinted = 2048;

QString keyOf(const QString &themeName, int pixels)
{
    // For example "flag-symbolic/24".
    return themeName + QLatin1Char('/') + QString::number(pixels);
}

QImage loadIcon(const QString &themeName, int pixels)
{
    const QIcon icon = QIcon::fromTheme(themeName);
    if (icon.isNull())
        return {};
    return icon.pixmap(pixels, pixels).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

bool ThemeIconCache::onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // False before a QCoreApplication exists.
    return app && QThread::currentThread() == app->thread();
}

ThemeIconCache::ThemeIconCache(bool loadsOnDemand)
    : m_loadsOnDemand(loadsOnDemand)
{
}

void ThemeIconCache::preload(const QStringList &themeNames, const QList<int> &pixelSizes)
{
    if (!onApplicationThread())
        return;
    QMutexLocker lock(&m_mutex);
    for (const QString &name : themeNames) {
        for (int pixels : pixelSizes) {
            const QString key = keyOf(name, pixels);
            // Null images are stored too, so an icon the theme lacks is not looked up again.
            if (!m_untinted.contains(key))
                m_untinted.insert(key, loadIcon(name, pixels));
        }
    }
}

QImage ThemeIconCache::untinted(const QString &themeName, int pixels)
{
    const QString key = keyOf(themeName, pixels);
    const auto it = m_untinted.constFind(key);
    if (it != m_untinted.cend())
        return *it;
    // A miss that is not loaded is not stored, so a later call on the application's thread can
    // still load it.
    if (!m_loadsOnDemand || !onApplicationThread())
        return {};
    const QImage image = loadIcon(themeName, pixels);
    m_untinted.insert(key, image);
    return image;
}

QImage ThemeIconCache::tinted(const QString &themeName, int pixels, const QColor &color)
{
    QMutexLocker lock(&m_mutex);
    // The hex rgba includes alpha, so one colour at two alphas gets two entries.
    const QString key = keyOf(themeName, pixels) + QLatin1Char('/') + QString::number(color.rgba(), 16);
    const auto it = m_tinted.constFind(key);
    if (it != m_tinted.cend())
        return *it;
    QImage image = untinted(themeName, pixels);
    if (!image.isNull()) {
        // Detaching makes painting change a private copy, not the image held in m_untinted.
        image.detach();
        QPainter p(&image);
        // SourceIn keeps the icon's alpha and replaces its colour with color.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    // Null results are cached as tinted entries too.
    if (m_tinted.size() >= kMaxTinted)
        m_tinted.clear();
    m_tinted.insert(key, image);
    return image;
}
