#include "app/WindowPicture.h"

#include <QImage>
#include <QSaveFile>
#include <QWidget>

bool WindowPicture::save(QWidget *window, const QString &path, QString *error)
{
    const QImage picture = window->grab().toImage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (!picture.save(&file, "PNG")) {
        file.cancelWriting();
        *error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
