#pragma once
// A payload shaped like a page's last results: a list, a size, a date.

#include "Date.h"

#include <string>
#include <vector>

struct CacheSample {
    std::vector<std::string> names;
    double sizeBytes = 0;
    Date scannedAt;
    friend bool operator==(const CacheSample&, const CacheSample&) = default;
};

// An earlier shape of the same entry: what a previous build could have left under the key.
struct CacheSampleV0 {
    std::int64_t count = 0;
    friend bool operator==(const CacheSampleV0&, const CacheSampleV0&) = default;
};

// `count` names of `length` characters each.
CacheSample makeCacheSample(int count, int length, double sizeBytes, Date scannedAt);
