/*
 * Grabs the widget into an image, encodes it as PNG into an AtomicFileWriter, and replaces path
 * only on commit.
 */
#include "app/WindowPicture.h"

#include "model/AtomicFileWriter.h"

#include <QImage>
#include <QWidget>

bool WindowPicture::save(QWidget *window, const QString &path, QString *error)
{
    const QImage picture = window->grab().toImage();
    AtomicFileWriter file(path);
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    if (!picture.save(&file, "PNG")) {
        // Cancelled so the partly written file is never committed.
        file.cancel();
        *error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
