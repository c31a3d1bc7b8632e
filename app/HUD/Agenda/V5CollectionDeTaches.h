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

// What the tab holds at `maintenant`, the one count every reminder figure of the notch shows (the module's figure,
// its tabs, the band, the desk): the open reminders, the overdue ones, the done ones, all of them. A reminder
// just ticked is done, though its row stays a while in the to-do list; no count stops at the 99 rows a list shows.
std::int64_t compter(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches, Date maintenant);

}  // namespace V5CollectionsDeTaches

// Hashable, for QSet and QHash keys.
inline size_t qHash(V5CollectionDeTaches collection, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(collection), seed);
}
