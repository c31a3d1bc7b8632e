/*
 * Keeps the dated snapshots, picks the one an audit is compared with, and stores the list as JSON.
 * append() must drop, sort and thin in that order, because thinning measures each entry against
 * the last one kept, which means something only once dates ascend.
 */
#include "Security/SecurityHistory.h"

#include "Json/JsonCodec.h"

#include <algorithm>

namespace {
constexpr double kKeptSeconds = 604'800;    // seven days
constexpr double kThinnedSeconds = 86'400;  // the last day before the appended snapshot
constexpr double kThinningStepSeconds = 3'600;
}  // namespace

// Both records' JSON lives here: the history's codec walks the snapshot's field list.
namespace StrictJson {
template <Record<SecuritySnapshot> R, class V> void describe(R& r, V& v)
{
    // These names are the keys of the entries already on disk; a renamed key would no longer match
    // them.
    v("date", r.date);
    v("hygiene", r.hygiene);
    v("privacyCore", r.privacyCore);
    v("startupCount", r.startupCount);
    v("startupOrphans", r.startupOrphans);
    v("configProfiles", r.configProfiles);
    v("hostsOverrides", r.hostsOverrides);
}
template <Record<SecurityHistory> R, class V> void describe(R& r, V& v) { v("entries", r.entries); }
}  // namespace StrictJson

ORVANEL_JSON_CODEC(SecuritySnapshot)
ORVANEL_JSON_CODEC(SecurityHistory)

std::optional<SecuritySnapshot> SecurityHistory::reference(UnixSeconds now, std::chrono::duration<double> window) const
{
    const double latestCandidate = now.value - window.count();
    const SecuritySnapshot* newestCandidate = nullptr;
    const SecuritySnapshot* oldest = nullptr;
    for (const SecuritySnapshot& entry : entries) {
        // Strict comparisons keep the first of equal dates.
        if (entry.date.value <= latestCandidate && (!newestCandidate || entry.date.value > newestCandidate->date.value))
            newestCandidate = &entry;
        if (!oldest || entry.date.value < oldest->date.value) oldest = &entry;
    }
    // With `now` at 200,000 and a window of 86,400, candidates are dated 113,600 or earlier. When
    // there is none, the oldest entry still gives a second audit on the first day something to
    // compare with.
    if (newestCandidate) return *newestCandidate;
    if (oldest) return *oldest;
    return std::nullopt;
}

void SecurityHistory::append(SecuritySnapshot snapshot)
{
    const double date = snapshot.date.value;
    // A copy goes into the list because the original may be needed again at the end, when thinning
    // has dropped the copy.
    entries.push_back(snapshot);
    std::erase_if(entries, [&](const SecuritySnapshot& entry) { return entry.date.value < date - kKeptSeconds; });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SecuritySnapshot& a, const SecuritySnapshot& b) { return a.date.value < b.date.value; });

    std::vector<SecuritySnapshot> thinned;
    thinned.reserve(entries.size() + 1);
    for (SecuritySnapshot& entry : entries) {
        // Entries at 0, 1,800, 3,600 and an appended one at 5,400 seconds leave 0 and 3,600; the
        // appended one, only 1,800 after the last kept, is dropped here and put back below.
        if (thinned.empty() || entry.date.value < date - kThinnedSeconds ||
            entry.date.value - thinned.back().date.value >= kThinningStepSeconds)
            thinned.push_back(std::move(entry));
    }
    // The new snapshot may have been thinned away, or stand before a stored one dated later (a clock set back).
    if (thinned.empty() || thinned.back().date.value != date) thinned.push_back(std::move(snapshot));
    entries = std::move(thinned);
}

SecurityHistory SecurityHistory::load(const DiskCache::Store& store)
{
    if (auto stored = store.load<SecurityHistory>(kCacheKey)) return std::move(stored->payload);
    if (auto legacy = store.load<SecuritySnapshot>(kLegacyCacheKey))
        return SecurityHistory{{std::move(legacy->payload)}};
    return {};
}

void SecurityHistory::save(const DiskCache::Store& store) const { store.save(*this, kCacheKey); }
