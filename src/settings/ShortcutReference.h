#pragma once

#include <QList>
#include <QString>

// The rows of the Interaction tab's "Shortcuts Reference": display text only; the real
// shortcuts are those of the menus and the canvas keys.
namespace ShortcutReference {

struct Row
{
    QString keys;
    QString description;
};

const QList<Row> &rows();

} // namespace ShortcutReference
