#include "app/MinimizeKeyFilter.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

MinimizeKeyFilter::MinimizeKeyFilter(QObject *parent)
    : QObject(parent)
{
}

bool MinimizeKeyFilter::isMinimizeKey(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_W && modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier);
}

bool MinimizeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isMinimizeKey(key->key(), key->modifiers()))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claimed here so no shortcut takes it; the press that follows does the work.
        key->accept();
        return true;
    }
    QWidget *window = QApplication::activeWindow();
    // A sheet goes down with the window it belongs to rather than alone, which would leave
    // that window blocked by a dialog no one can see.
    if (auto *sheet = qobject_cast<QDialog *>(window); sheet && sheet->parentWidget())
        window = sheet->parentWidget()->window();
    if (window)
        window->showMinimized();
    return true;
}
