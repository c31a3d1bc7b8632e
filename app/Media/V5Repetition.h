#pragma once
// A player's repeat mode, with the texts it is stored and exchanged as.

#include <QString>

#include <array>
#include <optional>

enum class V5Repetition {
    aucune,  // "off"
    une,     // "one": the current track
    toutes,  // "all"
};

namespace V5Repetitions {

inline constexpr std::array<V5Repetition, 3> toutes = {V5Repetition::aucune, V5Repetition::une, V5Repetition::toutes};

inline QString rawValue(V5Repetition repetition)
{
    switch (repetition) {
    case V5Repetition::aucune: return QStringLiteral("off");
    case V5Repetition::une: return QStringLiteral("one");
    case V5Repetition::toutes: return QStringLiteral("all");
    }
    return QStringLiteral("off");
}

// Exact and case-sensitive: any other text is no value.
inline std::optional<V5Repetition> fromRawValue(const QString& raw)
{
    for (const V5Repetition repetition : toutes)
        if (raw == rawValue(repetition)) return repetition;
    return std::nullopt;
}

}  // namespace V5Repetitions
