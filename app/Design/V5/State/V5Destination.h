#pragma once
// The pages of the second-generation window, in sidebar order, in two groups, and their translation from and to
// the page enumeration. network and devCockpit have no destination: the second-generation window cannot show them.

#include "Design/V5/V5Tokens.h"
#include "Design/V5/State/OrvanelModule.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

enum class V5Destination {
    overview,
    processes,
    statistics,
    applications,
    startup,
    security,
    storage,
    settings,
    account
};
inline constexpr std::array<V5Destination, 9> kAllV5Destinations{
    V5Destination::overview,     V5Destination::processes, V5Destination::statistics,
    V5Destination::applications, V5Destination::startup,   V5Destination::security,
    V5Destination::storage,      V5Destination::settings,  V5Destination::account};

// The sidebar's two groups: this machine's pages, then the product's own.
enum class V5DestinationGroup { machine, product };
inline constexpr std::array<V5DestinationGroup, 2> kAllV5DestinationGroups{V5DestinationGroup::machine,
                                                                           V5DestinationGroup::product};

namespace V5Destinations {
// The raw value: the case name.
QString toString(V5Destination destination);
// Exact raw value only (letter case included, no trimming).
std::optional<V5Destination> fromString(QStringView raw);
// Nothing for network and devCockpit.
std::optional<V5Destination> fromModule(OrvanelModule module);
OrvanelModule module(V5Destination destination);
V5DestinationGroup group(V5Destination destination);
// The destinations of a group, in declaration order.
std::vector<V5Destination> inGroup(V5DestinationGroup group);
// The page domain of the same name (introduction, page switch, domain tone).
V5Accent::Domain domain(V5Destination destination);
}  // namespace V5Destinations
