#pragma once

#include "../editor/EditorTestSupport.h"

#include "editor/CommandCenter.h"

#include <QStringList>
#include <QVariant>

// Records the commands posted on the process-wide command centre while it lives.
struct PostedCommands
{
    QObject context;
    QStringList names;
    QVariantList objects;

    PostedCommands()
    {
        QObject::connect(&CommandCenter::shared(), &CommandCenter::posted, &context,
            [this](const QString &name, const QVariant &object) {
                names.append(name);
                objects.append(object);
            });
    }
};
