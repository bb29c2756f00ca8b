#pragma once

#include <QString>
#include <QUuid>

// One entry of the command table: what the palette shows in its row and the action key its
// dispatcher runs. A new id is made for every item, so an id means something only within one
// build of the table.
struct CommandItem
{
    QUuid id;
    QString title;
    QString subtitle;
    QString icon; // system-symbol name
    QString shortcut; // display text only; empty for none
    QString actionKey;
};
