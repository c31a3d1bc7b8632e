/*
 * Forwards QML lookups to the shared AppStrings table and keeps no state.
 */
#include "AppStringTable.h"

#include "AppStrings.h"

QString AppStringTable::localized(const QString& key) const { return AppStrings::localized(key); }
