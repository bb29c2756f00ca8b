#include "app/KeyMigration.h"

namespace KeyMigration {

void migrateFromSettings()
{
}

} // namespace KeyMigration
