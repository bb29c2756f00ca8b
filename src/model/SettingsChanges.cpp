/*
 * Holds the one process-wide notifier, created on first use.
 */
#include "model/SettingsChanges.h"

SettingsChanges &SettingsChanges::shared()
{
    static SettingsChanges changes;
    return changes;
}
