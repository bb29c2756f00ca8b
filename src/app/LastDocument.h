#pragma once

#include "editor/Bookmark.h"

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

class SettingsStore;

// Finding the document to reopen at launch from what the last save stored: the bookmark
// under "lastSavedFileBookmark", else the path under "lastSavedFilePath". Every step is logged
// in the lines a support request asks for.
namespace LastDocument {

struct Location
{
    QUrl url;
    bool scoped = false; // access to url began and is still open
};

// How bookmarks are resolved and accessed (tests give their own).
struct Access
{
    std::function<std::optional<Bookmark::Resolved>(const QByteArray &)> resolveScoped = Bookmark::resolve;
    std::function<std::optional<Bookmark::Resolved>(const QByteArray &)> resolvePlain = Bookmark::resolve;
    std::function<bool(const QUrl &)> startAccessing = Bookmark::startAccessing;
    std::function<void(const QUrl &)> stopAccessing = Bookmark::stopAccessing;
};

using Log = std::function<void(const QString &line)>;

// Writes a line to the system log (standard error).
void systemLog(const QString &line);

// The stored document when it is there; nothing (with the reason logged) when nothing is
// stored, the bookmark resolves to nothing and no path is stored, or the file is gone. The
// stored keys are never changed here.
std::optional<Location> locate(const SettingsStore &settings, const Log &log = systemLog, const Access &access = {});

} // namespace LastDocument
