#pragma once
// What the applications probe learns of one installed application, as the page and its inspector show it: where it
// comes from, its footprint (its bundle and its leftovers in three families) and its profile. Plain values; any
// thread.

#include "Applications/AppLeftovers.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Where an application comes from. `teamName`: the signing team of `identified`, when known; absent otherwise.
struct V5AppOrigin {
    // ownEntry: a desktop entry no package installed (the user's own, or the administrator's), which no signature
    // is asked of.
    enum class Kind { identified, apple, appStore, unsigned_, ownEntry, unknown };
    Kind kind = Kind::unknown;
    std::optional<QString> teamName;

    QString label() const;
    friend bool operator==(const V5AppOrigin&, const V5AppOrigin&) = default;
};

// Raw value = the case name.
enum class V5FootprintFamily { application, support, caches };
inline constexpr std::array<V5FootprintFamily, 3> kAllV5FootprintFamilies{
    V5FootprintFamily::application, V5FootprintFamily::support, V5FootprintFamily::caches};
QString toString(V5FootprintFamily family);

struct V5FootprintLayer {
    V5FootprintFamily family = V5FootprintFamily::application;
    std::int64_t bytes = 0;
    int places = 0;  // leftover places counted in the family; 0 for the bundle
    QString id() const { return toString(family); }
    friend bool operator==(const V5FootprintLayer&, const V5FootprintLayer&) = default;
};

struct V5Footprint {
    std::vector<V5FootprintLayer> layers;  // at most one per family, in family order
    bool isComplete = false;               // false while only the bundle is known

    std::optional<V5FootprintLayer> layer(V5FootprintFamily family) const;
    // The bundle, then the leftovers that are support files and those that are caches, each family only when it
    // holds a place; complete.
    static V5Footprint of(std::int64_t bundleBytes, const std::vector<AppLeftover>& leftovers);
    friend bool operator==(const V5Footprint&, const V5Footprint&) = default;
};

struct V5AppProfile {
    V5Footprint footprint;
    V5AppOrigin origin;
    int startupServices = 0;
    std::vector<AppLeftover> leftovers;

    // Nothing for 0 services or fewer.
    std::optional<QString> startupLabel() const;
    friend bool operator==(const V5AppProfile&, const V5AppProfile&) = default;
};
