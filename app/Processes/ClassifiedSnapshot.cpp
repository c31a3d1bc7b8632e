#include "ClassifiedSnapshot.h"

std::int64_t ClassifiedSnapshot::totalProcess() const
{
    std::int64_t total = 0;
    for (const auto& [family, count] : tally) total += count;
    return total;
}
