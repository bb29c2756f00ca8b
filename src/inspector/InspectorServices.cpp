/*
 * Fills the gaps in the given services with the desktop's own, working on a copy so the caller's
 * struct stays as it was given.
 */
#include "inspector/InspectorServices.h"

#include "model/CustomThemeStore.h"
#include "widgets/FileChooser.h"

#include <QDesktopServices>

namespace {

void chooseImageFile(QWidget *parent, std::function<void(const QUrl &)> done)
{
    // An empty path becomes an empty QUrl, the value the ImageChooser contract uses for a cancel.
    FileChooser::chooseImage(parent,
        [done = std::move(done)](const QString &path) { done(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path)); });
}

} // namespace

InspectorServices InspectorServices::withDefaults() const
{
    InspectorServices s = *this;
    if (!s.themeStore)
        s.themeStore = &CustomThemeStore::shared();
    if (!s.chooseImage)
        s.chooseImage = chooseImageFile;
    if (!s.openLink)
        s.openLink = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return s;
}
