#include "inspector/InspectorServices.h"

#include "draw/PictureFormat.h"
#include "model/CustomThemeStore.h"
#include "widgets/FileChooser.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace {

void chooseImageFile(QWidget *parent, std::function<void(const QUrl &)> done)
{
    auto *dialog = new QFileDialog(parent, QObject::tr("Choose Image"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // One filter for every kind of picture, so none is hidden until the user changes the filter.
    dialog->setNameFilter(QObject::tr("Images (%1)").arg(PictureFormat::fileNamePatterns()));
    FileChooser::open(dialog,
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
