/*
 * Finds the launch document in three tiers: a stored bookmark resolved with scoped access, the
 * same bookmark resolved plainly, then the stored path; a missing bookmark goes straight to the
 * path. locate then checks the file exists and, when it doesn't, closes any scoped access before
 * returning nothing.
 */
#include "app/LastDocument.h"

#include "model/SettingsStore.h"

#include <QDebug>
#include <QFileInfo>

namespace LastDocument {

namespace {

// Renders a flag as 1 or 0 for the log lines.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<Location> fromStoredPath(const SettingsStore &settings)
{
    const QString path = settings.value(QStringLiteral("lastSavedFilePath")).toString();
    if (path.isEmpty())
        return std::nullopt;
    return Location { QUrl::fromLocalFile(path), false };
}

// Steps 1 to 3: where the stored bookmark or path points, before looking there.
std::optional<Location> storedLocation(const SettingsStore &settings, const Log &log, const Access &access)
{
    const QByteArray bookmark = settings.value(QStringLiteral("lastSavedFileBookmark")).toByteArray();
    // With no bookmark the path is the only source, and the log says whether one was found.
    if (bookmark.isEmpty()) {
        std::optional<Location> location = fromStoredPath(settings);
        if (!location)
            log(QStringLiteral("Corvanta: no last-saved file in the settings"));
        else
            log(QStringLiteral("Corvanta: no recent entry, using path %1").arg(location->url.toLocalFile()));
        return location;
    }
    // The stand-in bookmarks are never stale: they hold the path itself.
    const bool stale = false;
    if (const auto resolved = access.resolveScoped(bookmark)) {
        const QUrl url = QUrl::fromLocalFile(resolved->path);
        // Whether access started is kept in the result, so locate or the caller knows to stop it.
        const bool scoped = access.startAccessing(url);
        log(QStringLiteral("Corvanta: recent entry names %1 (stale=%2)").arg(resolved->path, flag(stale)));
        return Location { url, scoped };
    }
    if (const auto resolved = access.resolvePlain(bookmark)) {
        log(QStringLiteral("Corvanta: plain recent entry names %1 (stale=%2)").arg(resolved->path, flag(stale)));
        return Location { QUrl::fromLocalFile(resolved->path), false };
    }
    log(QStringLiteral("Corvanta: recent entry unreadable — falling back to path"));
    // Both resolutions failed: the path is the last try and may itself be empty.
    return fromStoredPath(settings);
}

} // namespace

void systemLog(const QString &line)
{
    qInfo().noquote() << line;
}

std::optional<Location> locate(const SettingsStore &settings, const Log &log, const Access &access)
{
    std::optional<Location> location = storedLocation(settings, log, access);
    if (!location)
        return std::nullopt;
    const QString path = location->url.toLocalFile();
    if (!QFileInfo::exists(path)) {
        // A missing file must not leave access open, since no Location carries the url back to be
        // stopped.
        if (location->scoped)
            access.stopAccessing(location->url);
        log(QStringLiteral("Corvanta: last-saved file does not exist at %1").arg(path));
        return std::nullopt;
    }
    return location;
}

} // namespace LastDocument
