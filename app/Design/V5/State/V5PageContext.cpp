/*
 * Folds reduce over the list from left to right: "a", absent, "b", absent gives "b".
 */
#include "V5PageContext.h"

namespace V5PageContextKey {
std::optional<QString> combine(const std::vector<std::optional<QString>>& inTreeOrder)
{
    std::optional<QString> value;
    for (const std::optional<QString>& next : inTreeOrder) value = reduce(std::move(value), next);
    return value;
}
}  // namespace V5PageContextKey
