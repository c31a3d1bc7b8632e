#pragma once
// The application's main string table: French texts of the keys the first-generation views look up. A key without
// a text reads as itself.

#include <QString>

namespace AppStrings {
QString localized(const QString& key);
}  // namespace AppStrings
