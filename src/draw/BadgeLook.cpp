/*
 * Maps each badge to the symbol name and hex colour text it is drawn with.
 */
#include "draw/BadgeLook.h"

BadgeLook BadgeLook::of(Badge badge)
{
    // Priorities run from three marks for priority1 down to one for priority3.
    switch (badge) {
    case Badge::priority1:
        return { QStringLiteral("exclamationmark.3"), QStringLiteral("#E74C3C") };
    case Badge::priority2:
        return { QStringLiteral("exclamationmark.2"), QStringLiteral("#F39C12") };
    case Badge::priority3:
        return { QStringLiteral("exclamationmark"), QStringLiteral("#3498DB") };
    case Badge::done:
        return { QStringLiteral("checkmark.circle.fill"), QStringLiteral("#27AE60") };
    case Badge::inProgress:
        return { QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("#8E44AD") };
    case Badge::blocked:
        return { QStringLiteral("xmark.octagon.fill"), QStringLiteral("#C0392B") };
    }
    // Reached only for a value outside the listed badges, which then looks like priority3.
    return { QStringLiteral("exclamationmark"), QStringLiteral("#3498DB") };
}
