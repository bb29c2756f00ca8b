#pragma once

#include <QList>
#include <QString>

// The rows of the Interaction tab's "Shortcuts Reference": display text only, with every key
// read from the table the menus bind, so the reference says what the keys do.
namespace ShortcutReference {

struct Row
{
    QString keys;
    QString description;
};

const QList<Row> &rows();

} // namespace ShortcutReference
