#pragma once
// The four tabs of the reminders module and the list each one shows. The tabs are computed afresh from the full
// list on every call (for the selected tab and for each tab's count); nothing is kept between calls.

#include "V5Agenda.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

enum class V5CollectionDeTaches { aFaire, enRetard, faites, toutes };

namespace V5CollectionsDeTaches {

inline constexpr std::array<V5CollectionDeTaches, 4> kToutes{
    V5CollectionDeTaches::aFaire, V5CollectionDeTaches::enRetard, V5CollectionDeTaches::faites,
    V5CollectionDeTaches::toutes};
std::string_view rawValue(V5CollectionDeTaches collection);
std::optional<V5CollectionDeTaches> parse(std::string_view raw);  // exact raw value only

// The tab's reminders at `maintenant`; `gardant` names reminders just ticked that stay in the to-do list (names
// absent from the list are ignored). No reminder appears twice in one tab.
std::vector<V5TacheDAgenda> filtrer(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches,
                                    Date maintenant, const QSet<QString>& gardant);

}  // namespace V5CollectionsDeTaches

// Hashable, for QSet and QHash keys.
inline size_t qHash(V5CollectionDeTaches collection, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(collection), seed);
}
