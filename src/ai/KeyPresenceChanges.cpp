/*
 * One function-local static, built on first use and shared program-wide.
 */
#include "ai/KeyPresenceChanges.h"

KeyPresenceChanges &KeyPresenceChanges::shared()
{
    static KeyPresenceChanges changes;
    return changes;
}
