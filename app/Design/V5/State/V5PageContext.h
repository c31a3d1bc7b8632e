#pragma once
// The page's one-line context for the status bar. Any item of a page may publish one; the values are read in tree
// order and the last present one wins, so absent values change nothing. The views' side is the attached
// V5PageContext of the shell's QML module; this is the rule it applies.

#include <QString>

#include <optional>
#include <vector>

namespace V5PageContextKey {
// Combines the value so far with the next one in tree order.
inline std::optional<QString> reduce(std::optional<QString> value, std::optional<QString> next)
{
    return next ? std::move(next) : std::move(value);
}
// Absent for an empty list or one without a present value.
std::optional<QString> combine(const std::vector<std::optional<QString>>& inTreeOrder);
}  // namespace V5PageContextKey
