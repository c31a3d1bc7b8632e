#pragma once
// The launch steps that do not depend on the window: the purge of debugging keys, the theme rule, and the list of
// presentation preferences whose change re-applies them.

#include <QString>

#include <array>
#include <functional>
#include <optional>

class Defaults;

namespace LaunchPreferences {

// Removes every "orvanel.debug." key but the two kept ones. The trace line naming the removed keys (sorted), or
// nothing when none was removed.
std::optional<QString> purgeDebugKeys(Defaults& defaults);

enum class Theme { system, light, dark };
Theme theme(const Defaults& defaults);  // "orvanel.theme": 1 light, 2 dark, anything else follows the system

// The seven presentation values, as texts, in a fixed order. Menu-bar tidying and the resident measures belong to
// the menu-bar presence; their texts come from it.
using List = std::array<QString, 7>;
struct Presence {
    bool tidying = false;
    QString residentMeasures;  // raw names joined with ","
};
List read(const Defaults& defaults, const Presence& presence);
// The menu bar's own settings: tidying "orvanel.rangement.actif" (on unless it holds false), and the resident
// measures switched on by "orvanel.barre.resident.<name>" (read leniently: 1 or "true" is on), in the order
// processeur, memoire, temperature, reseau.
Presence presenceOf(const Defaults& defaults);

// Re-applies when the list differs from the one applied last; the first change after launch always applies.
class Watcher {
public:
    explicit Watcher(std::function<void()> apply) : m_apply(std::move(apply)) {}
    // Returns whether it applied.
    bool defaultsChanged(const List& now);

private:
    std::function<void()> m_apply;
    std::optional<List> m_applied;
};

}  // namespace LaunchPreferences
