#include "System/HeapRelease.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace HeapRelease {

void releaseFree() { ::malloc_trim(0); }

void keepLargeBlocksApart()
{
    // Setting the threshold fixes it: glibc no longer moves it.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // A pool per thread keeps the pages that thread freed apart from the others' until trimmed.
    ::mallopt(M_ARENA_MAX, 1);
}

std::size_t residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr) return 0;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    const long page = ::sysconf(_SC_PAGESIZE);
    return read && page > 0 ? static_cast<std::size_t>(resident) * static_cast<std::size_t>(page) : 0;
}

}  // namespace HeapRelease
