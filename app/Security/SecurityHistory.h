#pragma once
// The snapshots of the last seven days, kept so that each audit can be compared with the newest snapshot at least
// a day old (else the oldest one kept). A plain value stored as {"entries": [snapshot, ...]} in the disk cache.
//
// After every append: no entry is dated before the appended date minus seven days, and the last entry carries the
// appended date. When no stored snapshot is dated after the appended one, entries are in ascending date order and,
// within the day before the appended snapshot, each stands at least an hour after the one before it (the appended
// one excepted).

#include "Caching/DiskCache.h"
#include "Security/SecuritySnapshot.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

struct SecurityHistory {
    std::vector<SecuritySnapshot> entries;

    // Cache entries: the history, and the single snapshot an earlier release kept, which is only ever read.
    static constexpr std::string_view kCacheKey = "security.history.v2";
    static constexpr std::string_view kLegacyCacheKey = "security.snapshot.v1";

    // The newest entry dated at most `now` - `window` (inclusive), else the oldest entry; among equal dates the
    // first in the list. Nothing for an empty history. Pure.
    std::optional<SecuritySnapshot> reference(UnixSeconds now, std::chrono::duration<double> window) const;

    // Adds `snapshot`, drops entries more than seven days older, sorts by date (stable) and thins the last day to
    // one entry an hour; the list always ends with an entry dated like `snapshot`. Never fails.
    void append(SecuritySnapshot snapshot);

    // The stored history; when there is none (missing, or unreadable and removed by the cache), a history made of
    // the legacy snapshot when that one reads, else an empty history. Ages are ignored. Calling thread.
    static SecurityHistory load(const DiskCache::Store& store = DiskCache::shared());
    // Hands the history to the cache, which writes it later on a pool thread.
    void save(const DiskCache::Store& store = DiskCache::shared()) const;

    friend bool operator==(const SecurityHistory&, const SecurityHistory&) = default;
};
