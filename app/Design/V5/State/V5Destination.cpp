/*
 * Keeps one table with a row per destination and answers every lookup from it. Going from a
 * destination to its text, group, module or domain indexes the table by the enum value; going from
 * a text, a module or a group scans the rows in order. Both ways read the same rows, so they
 * cannot disagree.
 */
#include "V5Destination.h"

namespace V5Destinations {
namespace {
struct Row {
    V5Destination destination;
    QStringView raw;
    V5DestinationGroup group;
    OrvanelModule module;
    V5Accent::Domain domain;
};
// Rows must follow the order of V5Destination, since row() uses the enum value as the index:
// storage is value 6 and row 6. A row out of place would make row() return another page's data
// while the scans still matched.
constexpr std::array<Row, 9> kRows{{
    {V5Destination::overview, u"overview", V5DestinationGroup::machine, OrvanelModule::overview,
     V5Accent::Domain::overview},
    {V5Destination::processes, u"processes", V5DestinationGroup::machine, OrvanelModule::processes,
     V5Accent::Domain::processes},
    {V5Destination::statistics, u"statistics", V5DestinationGroup::machine, OrvanelModule::statistics,
     V5Accent::Domain::statistics},
    {V5Destination::applications, u"applications", V5DestinationGroup::machine, OrvanelModule::applications,
     V5Accent::Domain::applications},
    {V5Destination::startup, u"startup", V5DestinationGroup::machine, OrvanelModule::startup,
     V5Accent::Domain::startup},
    {V5Destination::security, u"security", V5DestinationGroup::machine, OrvanelModule::security,
     V5Accent::Domain::security},
    {V5Destination::storage, u"storage", V5DestinationGroup::machine, OrvanelModule::storage,
     V5Accent::Domain::storage},
    {V5Destination::settings, u"settings", V5DestinationGroup::product, OrvanelModule::settings,
     V5Accent::Domain::settings},
    {V5Destination::account, u"account", V5DestinationGroup::product, OrvanelModule::account,
     V5Accent::Domain::account},
}};
const Row& row(V5Destination destination) { return kRows[std::size_t(destination)]; }
}  // namespace

QString toString(V5Destination destination) { return row(destination).raw.toString(); }

std::optional<V5Destination> fromString(QStringView raw)
{
    for (const Row& candidate : kRows)
        if (candidate.raw == raw) return candidate.destination;
    return std::nullopt;
}

std::optional<V5Destination> fromModule(OrvanelModule module)
{
    // Scans because the two enums are ordered differently: storage is 2 in OrvanelModule but 6 in
    // V5Destination, so a cast would give statistics.
    for (const Row& candidate : kRows)
        if (candidate.module == module) return candidate.destination;
    return std::nullopt;
}

OrvanelModule module(V5Destination destination) { return row(destination).module; }
V5DestinationGroup group(V5Destination destination) { return row(destination).group; }

std::vector<V5Destination> inGroup(V5DestinationGroup group)
{
    std::vector<V5Destination> members;
    // Row order is result order: product gives settings, then account.
    for (const Row& candidate : kRows)
        if (candidate.group == group) members.push_back(candidate.destination);
    return members;
}

V5Accent::Domain domain(V5Destination destination) { return row(destination).domain; }
}  // namespace V5Destinations
