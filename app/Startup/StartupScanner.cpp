/*
 * Orders startup entries with a stable sort whose key is the orphan flag first, then a numeric
 * rank of the risk.
 */
#include "Startup/StartupScanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace StartupScanner {

std::vector<StartupEntry> sortedForDisplay(std::vector<StartupEntry> entries)
{
    const auto rank = [](StartupEntry::Risk risk) {
        switch (risk) {
        case StartupEntry::Risk::safe: return 0;
        case StartupEntry::Risk::caution: return 1;
        case StartupEntry::Risk::never: return 2;
        }
        return 2;
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const StartupEntry& x, const StartupEntry& y) {
        // Orphans win whatever their risk: an orphan rated never still precedes a live entry rated
        // safe.
        if (x.orphan != y.orphan) return x.orphan;
        return rank(x.risk) < rank(y.risk);
    });
    return entries;
}

}  // namespace StartupScanner
