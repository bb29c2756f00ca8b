/*
 * Strips Qt's own command-line options from an argument list. Every argument after the first that
 * starts with a dash has one or two dashes cut off to give its name. That name is checked against
 * three tables: options that take the next argument as their value, options that stand alone, and
 * prefixes of the one-argument "-name=value" forms. Matching arguments, with their values, are
 * dropped, and everything else is kept in its order.
 */
#include "app/QtOwnOptions.h"

#include <QSet>

#include <algorithm>

namespace QtOwnOptions {

namespace {

// Options followed by a value, as the application object, QApplication and the X11 platform
// read them.
const QSet<QString> &withValue()
{
    static const QSet<QString> names { QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"), QStringLiteral("geometry"),
        QStringLiteral("icon"), QStringLiteral("title"), QStringLiteral("session"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("visual") };
    return names;
}

const QSet<QString> &alone()
{
    static const QSet<QString> names { QStringLiteral("reverse"), QStringLiteral("testability"),
        QStringLiteral("widgetcount"), QStringLiteral("qdebug"), QStringLiteral("qdevel"), QStringLiteral("nograb"),
        QStringLiteral("dograb") };
    return names;
}

// Written as one argument, "-name=value".
const QStringList &joined()
{
    static const QStringList names { QStringLiteral("qmljsdebugger="), QStringLiteral("style="),
        QStringLiteral("stylesheet=") };
    return names;
}

} // namespace

QStringList removedFrom(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Qt reads "--name" as "-name"; the program's name comes first and is never an option.
        const bool option = i > 0 && argument.startsWith(QLatin1Char('-'));
        // The name is worked out for every argument, but it only counts when option is true.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // A value option given last has nothing after it to take, so it is not skipped here. Since
        // "style" is neither in alone() nor starts with "style=", a trailing "-style" is kept,
        // while "-style Fusion" in the middle drops both arguments.
        if (option && withValue().contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        const auto startsName = [&](const QString &prefix) { return name.startsWith(prefix); };
        // Joined forms match by prefix: "-style=Fusion" gives the name "style=Fusion", which
        // starts with "style=", so it is dropped as a single argument.
        if (option && (alone().contains(name) || std::any_of(joined().cbegin(), joined().cend(), startsName)))
            continue;
        kept << argument;
    }
    return kept;
}

} // namespace QtOwnOptions
